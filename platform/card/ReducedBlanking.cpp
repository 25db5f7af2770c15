#include "ReducedBlanking.h"

#include <GraphicsDefs.h>

#include <algorithm>

namespace BPrivate {

namespace {

constexpr double kRefreshHz = 60;
constexpr double kMinVerticalBlankUs = 460;
constexpr uint32 kHorizontalBlank = 80;
constexpr uint32 kHorizontalFrontPorch = 8;
constexpr uint32 kHorizontalSync = 32;
constexpr uint32 kVerticalSync = 8;
constexpr uint32 kVerticalBackPorch = 6;
constexpr uint32 kMinVerticalFrontPorch = 1;

}	// namespace


// The blanking takes at least 460 us of each frame, in whole lines of the period the frame
// would have without it; the clock is then rounded down to whole kHz.
display_timing
ReducedBlankingTiming(uint16 width, uint16 height)
{
	display_timing timing = {};
	if (width == 0 || height == 0)
		return timing;
	double linePeriodUs = (1e6 / kRefreshHz - kMinVerticalBlankUs) / height;
	uint32 blankLines = std::max(uint32(kMinVerticalBlankUs / linePeriodUs) + 1,
		kMinVerticalFrontPorch + kVerticalSync + kVerticalBackPorch);
	uint32 hTotal = uint32(width) + kHorizontalBlank;
	uint32 vTotal = uint32(height) + blankLines;
	uint32 frontPorch = blankLines - kVerticalSync - kVerticalBackPorch;
	timing.pixel_clock = uint32(kRefreshHz * vTotal * hTotal / 1000);
	timing.h_display = width;
	timing.h_sync_start = uint16(width + kHorizontalFrontPorch);
	timing.h_sync_end = uint16(width + kHorizontalFrontPorch + kHorizontalSync);
	timing.h_total = uint16(hTotal);
	timing.v_display = height;
	timing.v_sync_start = uint16(height + frontPorch);
	timing.v_sync_end = uint16(height + frontPorch + kVerticalSync);
	timing.v_total = uint16(vTotal);
	timing.flags = B_POSITIVE_HSYNC;
	return timing;
}

}	// namespace BPrivate
