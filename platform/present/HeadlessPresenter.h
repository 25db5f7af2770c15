// The presentation without a display: composed screens go nowhere visible and there is no
// host input, so Wait only sleeps until Wake or its deadline. A Wake that comes before
// the Wait is kept, so the server never misses one. Wait and Present belong to the server's
// thread; Wake may be called from any thread.
#ifndef BIVISOR_PRESENT_HEADLESS_PRESENTER_H
#define BIVISOR_PRESENT_HEADLESS_PRESENTER_H

#include "Presenter.h"

#include <condition_variable>
#include <mutex>

namespace BPrivate {

class HeadlessPresenter : public ScreenPresenter {
public:
	void Wait(const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested, PresentDeadline deadline) override;
	void Wake() override;
	void Present(const PresentedScreen& screen) override;
	bool IsVisible() const override { return false; }

private:
	std::mutex fLock;
	std::condition_variable fWoken;
	bool fWakePending = false;
};

}	// namespace BPrivate

#endif
