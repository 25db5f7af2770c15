#include "modes/ModeLabels.h"

#include "modes/ModeFlags.h"

#include <cstdio>

void
FormatResolution(const display_mode& mode, char* label)
{
	snprintf(label, MODE_LABEL_SIZE, "%dx%d", mode.timing.h_display, mode.timing.v_display);
}

void
FormatRefresh(const display_mode& mode, char* label)
{
	// The rate is rounded to single precision before it is printed, so that every mode
	// shows the same tenth it always has; a rate halfway between two tenths depends on it.
	// A mode without totals gives an infinite or undefined rate, which prints as text too.
	const uint32 cycles = mode.timing.pixel_clock * 1000u;
	const uint32 dots = uint32(mode.timing.h_total) * uint32(mode.timing.v_total);
	const float rate = float(cycles) / float(dots);
	snprintf(label, MODE_LABEL_SIZE, "%.1f Hz", rate);
}

const char*
DepthLabel(uint32 space)
{
	switch (space) {
		case SPACE_CMAP8:
			return "8  Bits/Pixel";
		case SPACE_RGB16:
			return "16 Bits/Pixel";
		case SPACE_RGB32:
			return "32 Bits/Pixel";
		case SPACE_RGB15:
			return "15 Bits/Pixel";
		default:
			return "????";
	}
}
