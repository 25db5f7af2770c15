// The presentation behind the display server: where composed screens go and where host
// input comes from. The server's thread owns it: Wait, Present and everything but Wake and
// MonitorAt are called only there (a real window's toolkit wants all its video calls on one
// thread).
//
// A presentation either shows one composed screen (every head side by side) or hosts each
// platform window by itself on the host's own desktop, where the platform's screen
// coordinates are the host screen's; HostsWindows tells which, and the server then hands it
// the windows through PresentWindows instead of a screen through Present.
#ifndef BIVISOR_PRESENT_PRESENTER_H
#define BIVISOR_PRESENT_PRESENTER_H

#include "HostedScene.h"
#include "InputEvent.h"
#include "render/Pixmap.h"

#include <Rect.h>

#include <chrono>
#include <functional>
#include <vector>

namespace BPrivate {

// Where one head lies in a presented screen, and which part of the desktop it shows, so that
// a point on the presented screen can be taken back to the desktop point under it.
struct PresentedHead {
	BRect frame;				// in the presented screen's pixels
	BPoint desktopOrigin;		// the desktop point shown at the frame's top-left
};

// A composed screen: every head side by side, primary first.
struct PresentedScreen {
	Pixmap image;
	std::vector<PresentedHead> heads;
	// The parts of the image that differ from the screen presented before it; none when that
	// is not known, and then the whole image counts as changed.
	std::vector<BRect> changed = {};
};

typedef std::chrono::steady_clock::time_point PresentDeadline;
// A Wait without a deadline.
constexpr PresentDeadline kNoDeadline = PresentDeadline::max();

class Presenter {
public:
	virtual ~Presenter() = default;

	// Blocks until Wake is called, host input arrives or the deadline passes; hands host
	// input to `input`, and a request of the host to close (its window closed) to
	// `closeRequested`.
	virtual void Wait(const std::function<void(const InputEvent&)>& input,
		const std::function<void()>& closeRequested, PresentDeadline deadline) = 0;
	// Ends a Wait early; any thread.
	virtual void Wake() = 0;
	// Shows a composed screen.
	virtual void Present(const PresentedScreen& screen) = 0;
	// Whether the host lost what the last Present showed, so that the server has to compose
	// and present the screen again; asked after each Wait.
	virtual bool ScreenLost() { return false; }
	// Whether Present shows anything to a person (false headless).
	virtual bool IsVisible() const = 0;

	virtual bool HostsWindows() const { return false; }
	// Shows the visible windows and the open menu, each in a window of the host's desktop.
	virtual void PresentWindows(const HostedScene&) {}
	// The host monitor that holds a screen point, or the nearest one; invalid when the
	// presentation shows a composed screen. Any thread.
	virtual BRect MonitorAt(BPoint) { return BRect(); }
};

}	// namespace BPrivate

#endif
