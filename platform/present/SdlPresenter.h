// The presentation in a real window on the Linux desktop, through SDL2: one host window shows
// the presented screen (every head side by side) pixel for pixel, so that its text stays as
// legible as the card shows it, and the host's pointer and keys come back as input events on
// the desktop point under them. Closing the host window is a request to quit.
//
// The host window is as large as the screen, or as the host screen's usable area where that
// is smaller: then it shows a view of the screen that follows the pointer (HostView.h). When
// the screen changes size, the window changes with it and is moved back onto the host screen
// where it would reach past it. The first frame is drawn before the window is mapped and
// shown the moment it is; later frames copy only the parts the server says changed. A
// window that shows the whole screen on a 24-bit host lends its surface as the canvas the
// screen is composed in, and nothing is copied.
//
// Open initialises SDL's video once, before the server's thread first uses the presenter, so
// that a Wake can never come before SDL can take it (see OpeningWindowDisplay.h for a Wake
// that comes before Open has ended). From then on every video call is made on the server's
// thread: the window is made at the first Present, and Wait sleeps in SDL_WaitEvent (with a
// timeout only for the server's own deadline and the view's scrolling). Wake pushes an SDL
// user event, which SDL allows from any thread. The presenter is destroyed after the
// server's thread has ended.
#ifndef BIVISOR_PRESENT_SDL_PRESENTER_H
#define BIVISOR_PRESENT_SDL_PRESENTER_H

#include "HostView.h"
#include "HostWindowLook.h"
#include "HostDisplayLoss.h"
#include "Presenter.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

namespace BPrivate {

class SdlPresenter : public ScreenPresenter {
public:
	// Null with the reason when no X display can be reached. `lost` is called if the display
	// goes away later (see HostDisplayLoss.h).
	static std::unique_ptr<SdlPresenter> Open(HostWindowLook look, HostLostHook lost,
		std::string* error);
	~SdlPresenter() override;

	void Wait(const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested, PresentDeadline deadline) override;
	void Wake() override;
	std::optional<ScreenCanvas> Canvas(int32 width, int32 height) override;
	void Present(const PresentedScreen& screen) override;
	bool ScreenLost() override;
	bool IsVisible() const override { return true; }
	void ShowBusy(const std::vector<BusyWindow>& windows) override;

	// The host window's id, for synthetic events (tests); 0 before the first Present.
	uint32 WindowId() const;
	// The point of the presented screen at the host window's top-left.
	BPoint ViewOrigin() const { return fView.Origin(); }

private:
	SdlPresenter(HostWindowLook look, uint32 wakeEvent);

	bool _NextEvent(SDL_Event* event, PresentDeadline deadline);
	void _Scroll(const std::function<void(const InputEvent&)>& input);
	void _ViewMoved(const std::function<void(const InputEvent&)>& input);
	void _Handle(const SDL_Event& event, const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested);
	void _Pointer(const SDL_Event& event, const std::function<void(const InputEvent&)>& input);
	void _Key(const SDL_Event& event, const std::function<void(const InputEvent&)>& input);
	void _Text(const char* text, const std::function<void(const InputEvent&)>& input);
	void _Wheel(const SDL_Event& event, const std::function<void(const InputEvent&)>& input);
	BPoint _DesktopPoint(float x, float y) const;
	bool _Fit(int32 screenWidth, int32 screenHeight);
	bool _SizeWindow(int32 width, int32 height);
	void _MakeWindow(int32 width, int32 height);
	void _KeepOnHostScreen();
	void _Copy(const Pixmap& image, const std::vector<BRect>& parts);
	void _Refresh();
	// The host's busy pointer while the pointer is over a busy window, else its own.
	void _ShowPointer();

	HostWindowLook fLook;
	uint32 fWakeEvent;
	std::atomic<bool> fWakePending{false};
	SDL_Window* fWindow = nullptr;
	bool fShown = false;				// the window shows a whole screen
	bool fSized = false;				// made or resized since the last Present
	// Changes whenever the window's surface may be new (see ScreenCanvas).
	uint32 fCanvasGeneration = 0;
	SDL_Surface* fLent = nullptr;		// the surface last lent as the canvas
	bool fScreenLost = false;
	std::vector<PresentedHead> fHeads;
	HostView fView;
	BPoint fShownOrigin;				// the view's origin when the window was last drawn
	PresentDeadline fNextScroll = kNoDeadline;
	uint32 fButtons = 0;
	BPoint fPointer{-1, -1};			// the desktop point under the host's pointer
	std::vector<BusyWindow> fBusy;
	SDL_Cursor* fBusyCursor = nullptr;
};

}	// namespace BPrivate

#endif
