#include "HeadlessPresenter.h"

namespace BPrivate {

void
HeadlessPresenter::Wait(const std::function<void(const InputEvent&)>&,
	const std::function<void()>&, PresentDeadline deadline)
{
	std::unique_lock<std::mutex> lock(fLock);
	if (deadline == kNoDeadline)
		fWoken.wait(lock, [this] { return fWakePending; });
	else
		fWoken.wait_until(lock, deadline, [this] { return fWakePending; });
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


// Nothing shows a headless screen; screenshots are composed by the server on request.
void
HeadlessPresenter::Present(const PresentedScreen&)
{
}

}	// namespace BPrivate
