// Small mode records for the tests of the modes layer.
#ifndef BIVISOR_TESTS_MODES_MODE_FIXTURES_H
#define BIVISOR_TESTS_MODES_MODE_FIXTURES_H

#include <Accelerant.h>

#include <cstring>

// A mode of the given size and timing; its virtual size is its display size.
inline display_mode
MakeMode(uint32 clock, uint16 width, uint16 height, uint16 hTotal, uint16 vTotal,
	uint32 space = 8, uint32 flags = 0)
{
	display_mode mode = {};
	mode.timing.pixel_clock = clock;
	mode.timing.h_display = width;
	mode.timing.h_sync_start = uint16(width + 16);
	mode.timing.h_sync_end = uint16(width + 32);
	mode.timing.h_total = hTotal;
	mode.timing.v_display = height;
	mode.timing.v_sync_start = uint16(height + 2);
	mode.timing.v_sync_end = uint16(height + 4);
	mode.timing.v_total = vTotal;
	mode.space = space;
	mode.virtual_width = width;
	mode.virtual_height = height;
	mode.flags = flags;
	return mode;
}

inline bool
SameBytes(const display_mode& a, const display_mode& b)
{
	return memcmp(&a, &b, sizeof(display_mode)) == 0;
}

#endif
