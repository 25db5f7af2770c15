// The test's own connection to its X server, to look at the program's windows from outside
// as a window manager or a pager would: where a window's content is on the screen, its
// properties, the pop-up that is up, and a close request sent the way a window manager sends
// it. Waits sleep on the connection's events, each with a deadline.
#ifndef BIVISOR_TESTS_XDESKTOP_XCLIENT_H
#define BIVISOR_TESTS_XDESKTOP_XCLIENT_H

#include <xcb/xcb.h>

#include <Rect.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace xdesktop {

class XClient {
public:
	explicit XClient(const std::string& display);
	~XClient();

	XClient(const XClient&) = delete;
	XClient& operator=(const XClient&) = delete;

	xcb_window_t Root() const { return fRoot; }
	// Follows the window's changes of place, size and focus from now on.
	void Watch(xcb_window_t window);
	// The sizes a watched window was given, in order, as its notices told them so far.
	const std::vector<BPoint>& SizesOf(xcb_window_t window) { return fSizes[window]; }
	// The window's content area on the screen, both edges inside.
	BRect ContentFrame(xcb_window_t window);
	// The names of the atoms an ATOM or WINDOW property holds (a WINDOW as its number).
	std::vector<std::string> Property(xcb_window_t window, const std::string& name);
	bool IsMapped(xcb_window_t window);
	// The window that has the keyboard focus.
	xcb_window_t Focus();
	// The pixel of the screen at x, y as the server stores it (its depth's bits).
	uint32 PixelAt(int x, int y);
	// The frame of the override-redirect window that is mapped, if one is.
	std::optional<BRect> PopUp();
	// The name the X server has for the cursor it shows now ("" for an unnamed one); from
	// the first call on, every change of the cursor shown ends a WaitUntil's sleep.
	std::string CursorName();
	// Whether a window manager frames a new window within the timeout: it has started and
	// handles the windows mapped from now on.
	bool WindowManagerFrames(int timeoutSeconds = 30);
	// What a window manager sends when its close button is clicked.
	void RequestClose(xcb_window_t window);
	// Returns true once `done` holds; it is asked first and after every event.
	bool WaitUntil(const std::function<bool()>& done, int timeoutSeconds = 30);

private:
	void _Take(xcb_generic_event_t* event);
	xcb_atom_t _Atom(const std::string& name);
	std::string _AtomName(xcb_atom_t atom);

	xcb_connection_t* fConnection;
	xcb_window_t fRoot;
	std::map<xcb_window_t, std::vector<BPoint>> fSizes;
	std::vector<xcb_window_t> fReparented;
	bool fFollowsCursor = false;
};

}	// namespace xdesktop

#endif
