// One input event as a user (or the automation) makes it, in screen coordinates: what a
// presentation hands to the display server, and what the automation injects.
//
// A host that shows each platform window as a window of its own also says which window an
// event came through, and tells the server what its desktop did to the windows (focus,
// moves, close requests); those events take the same road as the pointer and the keys.
#ifndef BIVISOR_PRESENT_INPUT_EVENT_H
#define BIVISOR_PRESENT_INPUT_EVENT_H

#include <Point.h>
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

struct InputEvent {
	enum Kind {
		kMouseMoved, kMouseDown, kMouseUp, kKeyDown, kKeyUp,
		kWindowActivated,		// the host gave the window the focus
		kWindowDeactivated,		// the host took the focus from the window
		kWindowMoved,			// the host put the window's content top-left at `where`
		kCloseRequested			// the host asks to close the window, as its close box does
	};
	Kind kind = kMouseMoved;
	BPoint where;
	uint32 buttons = 0;
	uint32 modifiers = 0;
	std::string bytes;		// keys: one UTF-8 character or a special byte (AppDefs.h)
	int32 key = 0;			// with the byte B_FUNCTION_KEY: which one (B_F10_KEY)
	// The server's token of the window the host event came through; -1 when the server
	// finds the window under `where` itself.
	int32 window = -1;
};

}	// namespace BPrivate

#endif
