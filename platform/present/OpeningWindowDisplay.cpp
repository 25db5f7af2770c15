#include "OpeningWindowDisplay.h"

#include "HeadlessPresenter.h"
#include "WindowDisplay.h"

#include <utility>

namespace BPrivate {

OpeningWindowDisplay::OpeningWindowDisplay(HostWindowLook look, HostLostHook lost,
	bool required, std::function<void(const std::string& reason)> failed,
	std::unique_ptr<SdlStartEnvironment> sdlEnvironment)
	:
	fRequired(required),
	fFailed(std::move(failed))
{
	fOpening = std::thread([this, look = std::move(look), lost = std::move(lost),
			sdlEnvironment = std::move(sdlEnvironment)]() mutable {
		_Open(std::move(look), std::move(lost), std::move(sdlEnvironment));
	});
}


// The opening ends by itself, whether or not the server ever took the display.
OpeningWindowDisplay::~OpeningWindowDisplay()
{
	if (fOpening.joinable())
		fOpening.join();
}


void
OpeningWindowDisplay::_Open(HostWindowLook look, HostLostHook lost,
	std::unique_ptr<SdlStartEnvironment> sdlEnvironment)
{
	std::string reason;
	std::unique_ptr<ScreenPresenter> opened = OpenWindowDisplay(std::move(look),
		std::move(lost), &reason);
	sdlEnvironment.reset();
	std::lock_guard<std::mutex> lock(fLock);
	fOpened = std::move(opened);
	fReason = std::move(reason);
	fDone = true;
	fChanged.notify_all();
}


void
OpeningWindowDisplay::_WaitForOpening(PresentDeadline deadline)
{
	{
		std::unique_lock<std::mutex> lock(fLock);
		auto woken = [this] { return fWakePending || fDone; };
		if (deadline == kNoDeadline)
			fChanged.wait(lock, woken);
		else
			fChanged.wait_until(lock, deadline, woken);
		fWakePending = false;
		if (!fDone)
			return;
	}
	_Take();
}


void
OpeningWindowDisplay::_Take()
{
	fOpening.join();
	_ReportFailure();
	if (fOpened == nullptr)
		fHeadless = std::make_unique<HeadlessPresenter>();
	{
		std::lock_guard<std::mutex> lock(fLock);
		fPresenter = fOpened != nullptr ? fOpened.get() : fHeadless.get();
	}
	if (fBusy)
		fPresenter->ShowBusy(*fBusy);
	fBusy.reset();
}


void
OpeningWindowDisplay::Wait(const std::function<void(const InputEvent&)>& input,
	const std::function<void()>& closeRequested, PresentDeadline deadline)
{
	if (fPresenter == nullptr)
		_WaitForOpening(deadline);
	else
		fPresenter->Wait(input, closeRequested, deadline);
}


void
OpeningWindowDisplay::Wake()
{
	ScreenPresenter* presenter;
	{
		std::lock_guard<std::mutex> lock(fLock);
		presenter = fPresenter;
		if (presenter == nullptr) {
			fWakePending = true;
			fChanged.notify_all();
		}
	}
	if (presenter != nullptr)
		presenter->Wake();
}


std::optional<ScreenCanvas>
OpeningWindowDisplay::Canvas(int32 width, int32 height)
{
	return fPresenter != nullptr ? fPresenter->Canvas(width, height) : std::nullopt;
}


void
OpeningWindowDisplay::Present(const PresentedScreen& screen)
{
	if (fPresenter != nullptr)
		fPresenter->Present(screen);
	else
		fScreenPresented = true;
}


// Asked after the Wait that took the display: the screen presented before then has not
// reached it yet.
bool
OpeningWindowDisplay::ScreenLost()
{
	if (fPresenter == nullptr)
		return false;
	return std::exchange(fScreenPresented, false) || fPresenter->ScreenLost();
}


void
OpeningWindowDisplay::AwaitOpening()
{
	{
		std::unique_lock<std::mutex> lock(fLock);
		fChanged.wait(lock, [this] { return fDone; });
	}
	_ReportFailure();
}


// Whichever thread finds the failure first reports it; fOpened and fReason do not change
// once the opening has ended.
void
OpeningWindowDisplay::_ReportFailure()
{
	if (fRequired && fOpened == nullptr)
		std::call_once(fFailedOnce, [this] { fFailed(fReason); });
}


bool
OpeningWindowDisplay::IsVisible() const
{
	std::unique_lock<std::mutex> lock(fLock);
	fChanged.wait(lock, [this] { return fDone; });
	return fOpened != nullptr && fOpened->IsVisible();
}


void
OpeningWindowDisplay::ShowBusy(const std::vector<BusyWindow>& windows)
{
	if (fPresenter != nullptr)
		fPresenter->ShowBusy(windows);
	else
		fBusy = windows;
}

}	// namespace BPrivate
