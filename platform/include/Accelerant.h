// The display-mode record exchanged with the graphics driver: 40 bytes, little-endian, no gaps.
#ifndef _ACCELERANT_H
#define _ACCELERANT_H

#include <SupportDefs.h>

// Timing flags of display_timing.
enum {
	B_BLANK_PEDESTAL = 1 << 27,
	B_TIMING_INTERLACED = 1 << 28,
	B_POSITIVE_HSYNC = 1 << 29,
	B_POSITIVE_VSYNC = 1 << 30,
	B_SYNC_ON_GREEN = 1u << 31
};

struct display_timing {
	uint32 pixel_clock;		// kHz
	uint16 h_display;
	uint16 h_sync_start;
	uint16 h_sync_end;
	uint16 h_total;
	uint16 v_display;
	uint16 v_sync_start;
	uint16 v_sync_end;
	uint16 v_total;
	uint32 flags;
};

struct display_mode {
	display_timing timing;
	uint32 space;
	uint16 virtual_width;
	uint16 virtual_height;
	uint16 h_display_start;
	uint16 v_display_start;
	uint32 flags;
};

static_assert(sizeof(display_timing) == 24, "display_timing is 24 bytes");
static_assert(sizeof(display_mode) == 40, "display_mode is 40 bytes");

#endif
