// A standard timing for a size and refresh that come without one: a server may list modes
// with neither a dot clock nor totals (Xvfb's), and a compositor tells only size and
// refresh. The coordinated timing with reduced blanking, version 2, exists for every size
// and refresh, keeps the blanking short as flat panels want it, and its clock is fine enough
// (1 kHz) that each refresh a compositor tells (in mHz) gives a timing of its own.
// Pure; any thread.
#ifndef BIVISOR_CARD_REDUCED_BLANKING_H
#define BIVISOR_CARD_REDUCED_BLANKING_H

#include <Accelerant.h>

namespace BPrivate {

constexpr int32 kStandardRefreshMilliHz = 60000;

// The timing of this size at this refresh (60 Hz when it is not positive), positive
// horizontal and negative vertical sync; all zero for a size without pixels.
display_timing ReducedBlankingTiming(uint16 width, uint16 height,
	int32 refreshMilliHz = kStandardRefreshMilliHz);

}	// namespace BPrivate

#endif
