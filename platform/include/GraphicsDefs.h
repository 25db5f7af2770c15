// Colours and colour spaces.
#ifndef _GRAPHICS_DEFS_H
#define _GRAPHICS_DEFS_H

#include <SupportDefs.h>

struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	bool operator==(const rgb_color& other) const
	{
		return red == other.red && green == other.green && blue == other.blue
			&& alpha == other.alpha;
	}
	bool operator!=(const rgb_color& other) const { return !(*this == other); }
};

// Pixel layouts. B_RGB32 is stored as B, G, R, A bytes in memory.
enum color_space {
	B_NO_COLOR_SPACE = 0x0000,
	B_CMAP8 = 0x0004,
	B_RGB16 = 0x0005,
	B_RGB32 = 0x0008,
	B_RGB15 = 0x0010,
	B_RGBA32 = 0x2008
};

extern const rgb_color B_TRANSPARENT_COLOR;

#endif
