// The presentation in a real window on the Linux desktop, through SDL2: one host window shows
// the presented screen (every head side by side), scaled down when it is larger than the
// host screen, and the host's pointer and keys come back as input events on the desktop
// point under them. Closing the host window is a request to quit.
//
// Open initialises SDL's video once, before the server's thread starts, so that a Wake can
// never come before SDL can take it. From then on every video call is made on the server's
// thread: the window is made at the first Present, and Wait sleeps in SDL_WaitEvent (with a
// timeout only for the server's own deadline). Wake pushes an SDL user event, which SDL
// allows from any thread. The presenter is destroyed after the server's thread has ended.
#ifndef BIVISOR_PRESENT_SDL_PRESENTER_H
#define BIVISOR_PRESENT_SDL_PRESENTER_H

#include "HostWindowLook.h"
#include "HostDisplayLoss.h"
#include "Presenter.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>

namespace BPrivate {

class SdlPresenter : public Presenter {
public:
	// Null with the reason when no X display can be reached. `lost` is called if the display
	// goes away later (see HostDisplayLoss.h).
	static std::unique_ptr<SdlPresenter> Open(HostWindowLook look, HostLostHook lost,
		std::string* error);
	~SdlPresenter() override;

	void Wait(const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested, PresentDeadline deadline) override;
	void Wake() override;
	void Present(const PresentedScreen& screen) override;
	bool ScreenLost() override;
	bool IsVisible() const override { return true; }

	// The host window's id, for synthetic events (tests); 0 before the first Present.
	uint32 WindowId() const;
	// The scale of the presented screen in the host window (1 when it fits).
	double Scale() const { return fScale; }

private:
	SdlPresenter(HostWindowLook look, uint32 wakeEvent);

	bool _NextEvent(SDL_Event* event, PresentDeadline deadline);
	void _Handle(const SDL_Event& event, const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested);
	void _Pointer(const SDL_Event& event, const std::function<void(const InputEvent&)>& input);
	void _Key(const SDL_Event& event, const std::function<void(const InputEvent&)>& input);
	void _Text(const char* text, const std::function<void(const InputEvent&)>& input);
	BPoint _DesktopPoint(int32 x, int32 y) const;
	void _Show(const Pixmap& shown);
	void _SizeWindow(int32 width, int32 height);
	void _MakeWindow(int32 width, int32 height);
	void _Refresh();

	HostWindowLook fLook;
	uint32 fWakeEvent;
	std::atomic<bool> fWakePending{false};
	SDL_Window* fWindow = nullptr;
	int32 fShownWidth = 0;				// of the screen as the window shows it
	bool fScreenLost = false;
	std::vector<PresentedHead> fHeads;
	double fScale = 1;
	uint32 fButtons = 0;
};

}	// namespace BPrivate

#endif
