// One input event as a user (or the automation) makes it, in screen coordinates: what a
// presentation hands to the display server, and what the automation injects.
#ifndef BIVISOR_PRESENT_INPUT_EVENT_H
#define BIVISOR_PRESENT_INPUT_EVENT_H

#include <Point.h>
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

struct InputEvent {
	enum Kind { kMouseMoved, kMouseDown, kMouseUp, kKeyDown, kKeyUp };
	Kind kind = kMouseMoved;
	BPoint where;
	uint32 buttons = 0;
	uint32 modifiers = 0;
	std::string bytes;		// keys: one UTF-8 character or a special byte (AppDefs.h)
};

}	// namespace BPrivate

#endif
