// The presentation behind the display server: where its picture goes and where host input
// comes from. The server's thread owns it: Wait, Present, PresentWindows and everything but
// Wake and MonitorAt are called only there (a real window's toolkit wants all its video calls
// on one thread).
//
// A presentation is one of two kinds, and the server takes a road of its own to each: a
// ScreenPresenter shows one composed screen (every head side by side); a WindowHost shows each
// platform window by itself on the host's own desktop, where the platform's screen
// coordinates are the host screen's.
#ifndef BIVISOR_PRESENT_PRESENTER_H
#define BIVISOR_PRESENT_PRESENTER_H

#include "HostedScene.h"
#include "InputEvent.h"
#include "render/Pixmap.h"

#include <Rect.h>

#include <chrono>
#include <functional>
#include <optional>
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
	Pixmap image;					// empty when composed in the presenter's canvas
	std::vector<PresentedHead> heads;
	// The parts of the image that differ from the screen presented before it; none when that
	// is not known, and then the whole image counts as changed.
	std::vector<BRect> changed = {};
	bool inCanvas = false;			// composed in the canvas the presenter lent for it
};

// Pixels a presenter shows as they are, lent for a screen to be composed in.
struct ScreenCanvas {
	PixelRows rows;
	// Changes whenever the pixels are new, and so no longer hold what was composed in them.
	uint32 generation = 0;
};

// A window whose thread has left input waiting too long: the pointer shows the busy cue
// over it.
struct BusyWindow {
	int32 token;
	BRect frame;				// the content area in screen (desktop) coordinates
};

typedef std::chrono::steady_clock::time_point PresentDeadline;
// A Wait without a deadline.
constexpr PresentDeadline kNoDeadline = PresentDeadline::max();

// What both kinds share: the wait for host input and the wake that ends it.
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
	// Whether what is presented reaches a person (false headless).
	virtual bool IsVisible() const = 0;
	// The windows the busy pointer shows over from now on; given whenever that changes.
	virtual void ShowBusy(const std::vector<BusyWindow>&) {}
};


class ScreenPresenter : public Presenter {
public:
	// Pixels of the presenter's own that show a screen of this size as they are, for the
	// server to compose the screen in rather than in an image of its own, so that the
	// screen is held once; none where the presenter has none for that size (headless, a
	// host view smaller than the screen, a host of another pixel layout). Asked just before
	// a Present; the pixels are the server's until that Present.
	virtual std::optional<ScreenCanvas> Canvas(int32, int32) { return std::nullopt; }
	// Shows a composed screen.
	virtual void Present(const PresentedScreen& screen) = 0;
	// Whether the host lost what the last Present showed, so that the server has to compose
	// and present the screen again; asked after each Wait.
	virtual bool ScreenLost() { return false; }
};


class WindowHost : public Presenter {
public:
	// Shows the visible windows and the open menu, each in a window of the host's desktop.
	virtual void PresentWindows(const HostedScene& scene) = 0;
	// The host monitor that holds a screen point, or the nearest one. Any thread.
	virtual BRect MonitorAt(BPoint where) = 0;
	// Returns once the host can show windows: a host that opens beside the rest of the
	// start waits for its opening here. Any thread.
	virtual void AwaitOpening() {}
};

}	// namespace BPrivate

#endif
