// The server's windows: what each one last told the server (its WindowState), the client to
// post its input to, the stacking order from front to back, and which window is active.
//
// A window is added hidden at the back, comes to the front and becomes active whenever it is
// shown and when it is clicked; when the active window hides or goes, the frontmost visible
// one left takes over. After a mode change every window is moved back onto the heads where it
// has left them, as a desktop does. The stack is plain data: the display server calls it with
// its own lock held, from any thread.
#ifndef BIVISOR_SERVER_WINDOW_STACK_H
#define BIVISOR_SERVER_WINDOW_STACK_H

#include "DisplayServer.h"

#include <chrono>
#include <optional>
#include <vector>

namespace BPrivate {

struct StackedWindow {
	int32 token = -1;
	WindowClient* client = nullptr;
	WindowState state;
	bool everShown = false;
	// Where the server moved the content on a mode change, until the window publishes that
	// place itself; frames it publishes before then keep the server's place.
	std::optional<BPoint> placedAt;
	// Where the window's contents changed since the server last presented the screen, in
	// content coordinates.
	std::vector<BRect> unpresentedChange;
	// Since when input the server posted has waited for the window's thread: the first post
	// after the window last published its state, which it does each time its thread has
	// handled a message. Its thread has left it there too long when `busy`
	// (Desktop::kBusyAfter).
	std::optional<std::chrono::steady_clock::time_point> inputWaitingSince;
	bool busy = false;
};

class WindowStack {
public:
	// What an update changed, so that the caller can trace it.
	struct Change {
		bool appeared = false;			// visible for the first time
		bool frameChanged = false;		// a frame change after the first appearance
		bool shown = false;				// visible now and not before
		bool looksDifferent = false;	// the screen shows something else now
	};

	int32 Add(WindowClient* client, const WindowState& state);
	Change Update(int32 token, const WindowState& state);
	void Remove(int32 token);

	void BringToFront(int32 token);
	void Activate(int32 token);
	// Moves every visible window that a mode's heads do not show whole back onto them
	// (HeadPlacement.h) and returns the tokens of the windows moved; the caller tells each
	// window its new place.
	std::vector<int32> KeepReachable(const display_mode& mode);

	// The screen was presented: every window's contents are on it as they are now.
	void ContentsPresented();

	StackedWindow* Find(int32 token);
	// Front to back, hidden windows included.
	const std::vector<StackedWindow>& Windows() const { return fWindows; }
	StackedWindow* Active();
	StackedWindow* FrontmostAlert();
	// The frontmost visible window whose content or decoration contains the point.
	StackedWindow* WindowAt(BPoint where);

private:
	void _ActivateFrontmost();

	std::vector<StackedWindow> fWindows;
	int32 fNextToken = 1;
	int32 fActive = -1;
};

}	// namespace BPrivate

#endif
