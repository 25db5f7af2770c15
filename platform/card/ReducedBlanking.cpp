#include "ReducedBlanking.h"

#include <GraphicsDefs.h>

#include <algorithm>
#include <cstdint>

namespace BPrivate {

namespace {

constexpr double kMinVerticalBlankUs = 460;
constexpr uint32 kHorizontalBlank = 80;
constexpr uint32 kHorizontalFrontPorch = 8;
constexpr uint32 kHorizontalSync = 32;
constexpr uint32 kVerticalSync = 8;
constexpr uint32 kVerticalBackPorch = 6;
constexpr uint32 kMinVerticalFrontPorch = 1;

}	// namespace


// The blanking takes at least 460 us of each frame, in whole lines of the period the frame
// would have without it; the clock is then rounded down to whole kHz. A refresh too high for
// that blanking to fit gets as many lines as the totals can hold, and a clock too high for
// the record its highest.
display_timing
ReducedBlankingTiming(uint16 width, uint16 height, int32 refreshMilliHz)
{
	display_timing timing = {};
	if (width == 0 || height == 0)
		return timing;
	double refreshHz = (refreshMilliHz > 0 ? refreshMilliHz : kStandardRefreshMilliHz) / 1000.0;
	double linePeriodUs = (1e6 / refreshHz - kMinVerticalBlankUs) / height;
	double mostLines = double(0xFFFF - height);
	double lines = linePeriodUs > 0
		? std::min(kMinVerticalBlankUs / linePeriodUs + 1, mostLines) : mostLines;
	uint32 blankLines = std::max(uint32(lines),
		kMinVerticalFrontPorch + kVerticalSync + kVerticalBackPorch);
	uint32 hTotal = uint32(width) + kHorizontalBlank;
	uint32 vTotal = uint32(height) + blankLines;
	uint32 frontPorch = blankLines - kVerticalSync - kVerticalBackPorch;
	timing.pixel_clock = uint32(std::min(refreshHz * vTotal * hTotal / 1000, double(UINT32_MAX)));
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
