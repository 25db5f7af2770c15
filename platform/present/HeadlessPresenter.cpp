#include "HeadlessPresenter.h"

namespace BPrivate {

void
HeadlessPresenter::Wait(const std::function<void(const InputEvent&)>&,
	const std::function<void()>&)
{
	std::unique_lock<std::mutex> lock(fLock);
	fWoken.wait(lock, [this] { return fWakePending; });
	fWakePending = false;
}


void
HeadlessPresenter::Wake()
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fWakePending = true;
	}
	fWoken.notify_one();
}


// Nothing shows a headless screen; screenshots will be taken from the composed screen.
void
HeadlessPresenter::Present(const Pixmap&)
{
}

}	// namespace BPrivate
