/*
 * Pixel sizes and refresh rates are computed here from a mode's numbers.
 */
#include "ModeArithmetic.h"

namespace BPrivate {

uint32
BytesPerPixel(uint32 space)
{
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
			return 4;
		case B_RGB16:
		case B_RGB15:
			return 2;
		case B_CMAP8:
			return 1;
		default:
			return 0;
	}
}


double
RefreshRate(const display_timing& timing)
{
	double pixels = double(timing.h_total) * timing.v_total;
	// Clock in kHz times 1000 gives Hz: 25175 with totals 800 x 525 gives about 59.94.
	return pixels == 0 ? 0 : timing.pixel_clock * 1000.0 / pixels;
}

}	// namespace BPrivate
