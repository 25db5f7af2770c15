// The window display while it opens. Loading its module and starting SDL take longer than
// the rest of the program's start, so they run on a thread of their own beside it (the card,
// the fonts, the windows' construction); this presenter stands for the window display
// meanwhile and passes every call on to it once it has opened.
//
// Until the display has opened, the server goes on as it would headless: a Present shows
// nothing, and a Wait sleeps until a Wake, its deadline or the end of the opening, so that
// the first screen is composed while SDL starts. The Wait that finds the opening ended takes
// the opened display, after the opening thread has ended, and the screen counts as lost if
// one was presented before, so that the server presents its composed screen again, now to
// the display; no copy of a whole screen is kept meanwhile. From then on every call goes to
// the display, and every video call is made on the server's thread, as when the display is
// opened there. IsVisible, from any thread, waits for the opening to end.
//
// A display that could not be opened is handed to `failed` once, on the server's thread or
// in AwaitOpening, when the display was asked for (it is expected to end the process), and
// is replaced by headless presentation when it was only suggested.
#ifndef BIVISOR_PRESENT_OPENING_WINDOW_DISPLAY_H
#define BIVISOR_PRESENT_OPENING_WINDOW_DISPLAY_H

#include "HostDisplayLoss.h"
#include "HostWindowLook.h"
#include "SdlStartEnvironment.h"
#include "Presenter.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace BPrivate {

class OpeningWindowDisplay : public ScreenPresenter {
public:
	// `sdlEnvironment`, when given, is let go once SDL has started.
	OpeningWindowDisplay(HostWindowLook look, HostLostHook lost, bool required,
		std::function<void(const std::string& reason)> failed,
		std::unique_ptr<SdlStartEnvironment> sdlEnvironment);
	~OpeningWindowDisplay() override;

	void Wait(const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested, PresentDeadline deadline) override;
	void Wake() override;
	std::optional<ScreenCanvas> Canvas(int32 width, int32 height) override;
	void Present(const PresentedScreen& screen) override;
	bool ScreenLost() override;
	bool IsVisible() const override;
	void ShowBusy(const std::vector<BusyWindow>& windows) override;

	// Waits until the opening has ended; any thread.
	void AwaitOpening();

private:
	void _Open(HostWindowLook look, HostLostHook lost,
		std::unique_ptr<SdlStartEnvironment> sdlEnvironment);
	// Waits as headless does until the opening has ended; then takes the display (or headless
	// in its place) and shows it what the server gave meanwhile. The server's thread.
	void _WaitForOpening(PresentDeadline deadline);
	void _Take();
	void _ReportFailure();

	bool fRequired;
	std::function<void(const std::string& reason)> fFailed;
	std::once_flag fFailedOnce;
	mutable std::mutex fLock;
	mutable std::condition_variable fChanged;
	bool fDone = false;					// the opening has ended
	std::unique_ptr<ScreenPresenter> fOpened;
	std::unique_ptr<ScreenPresenter> fHeadless;	// in place of a display that did not open
	std::string fReason;				// why the display did not open
	bool fWakePending = false;
	ScreenPresenter* fPresenter = nullptr;	// set once the server's thread has taken it
	// What the server gave before then; the server's thread.
	bool fScreenPresented = false;
	std::optional<std::vector<BusyWindow>> fBusy;
	std::thread fOpening;
};

}	// namespace BPrivate

#endif
