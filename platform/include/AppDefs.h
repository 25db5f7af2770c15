// Message codes the platform itself sends and understands.
#ifndef _APP_DEFS_H
#define _APP_DEFS_H

#include <SupportDefs.h>

enum {
	B_QUIT_REQUESTED = '_QRQ',
	B_MOUSE_DOWN = '_MDN',
	B_MOUSE_UP = '_MUP',
	B_MOUSE_MOVED = '_MMV',
	B_KEY_DOWN = '_KYD',
	B_KEY_UP = '_KYU',
	B_WINDOW_ACTIVATED = '_ACT',
	B_WINDOW_RESIZED = '_WRS'
};

enum {
	B_PRIMARY_MOUSE_BUTTON = 0x01,
	B_SECONDARY_MOUSE_BUTTON = 0x02
};

enum {
	B_SHIFT_KEY = 0x00000001,
	B_COMMAND_KEY = 0x00000002,
	B_CONTROL_KEY = 0x00000004
};

// Bytes of the special keys, as a B_KEY_DOWN message carries them.
enum {
	B_BACKSPACE = 0x08,
	B_TAB = 0x09,
	B_ENTER = 0x0a,
	B_RETURN = 0x0a,
	B_SPACE = 0x20,
	B_ESCAPE = 0x1b,
	B_LEFT_ARROW = 0x1c,
	B_RIGHT_ARROW = 0x1d,
	B_UP_ARROW = 0x1e,
	B_DOWN_ARROW = 0x1f,
	B_FUNCTION_KEY = 0x10		// the message's "key" field says which function key
};

// The "key" codes of the function keys that the stand-in delivers.
enum {
	B_F10_KEY = 0x0b
};

#endif
