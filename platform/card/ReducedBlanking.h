// A standard timing for a size that a server lists without one (Xvfb's modes have neither a
// dot clock nor totals): the coordinated timing with reduced blanking, version 2, at 60 Hz.
// That timing exists for every size, keeps the blanking short as flat panels want it, and
// its clock is fine enough (1 kHz) to give 60 Hz to the first decimal. Pure; any thread.
#ifndef BIVISOR_CARD_REDUCED_BLANKING_H
#define BIVISOR_CARD_REDUCED_BLANKING_H

#include <Accelerant.h>

namespace BPrivate {

// The 60 Hz timing of this size, positive horizontal and negative vertical sync; all zero
// for a size without pixels.
display_timing ReducedBlankingTiming(uint16 width, uint16 height);

}	// namespace BPrivate

#endif
