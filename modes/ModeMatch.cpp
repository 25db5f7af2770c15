/*
 * Compares modes in nested tests, each stricter than the last: size, timing, colour space. The
 * search for a fallback runs all three and replaces a pending mode that the list lacks.
 */
#include "modes/ModeMatch.h"

namespace {

// Both factors and both products are doubles, so a clock that equals a product exactly
// (possible only for entry clocks in multiples of 500 kHz) lies outside the tolerance.
constexpr double kClockBelow = 0.994;
constexpr double kClockAbove = 1.006;

bool
ClockWithin(uint32 entryClock, uint32 clock)
{
	// The tolerance scales with the entry's clock, so argument order matters: an entry at 65000
	// accepts 64611 to 65389.
	const double low = kClockBelow * double(entryClock);
	const double high = kClockAbove * double(entryClock);
	return double(clock) > low && double(clock) < high;
}

}	// namespace

bool
SameSize(const display_mode& entry, const display_mode& mode)
{
	return entry.timing.h_display == mode.timing.h_display
		&& entry.timing.v_display == mode.timing.v_display
		&& entry.virtual_width == mode.virtual_width
		&& entry.virtual_height == mode.virtual_height;
}

bool
SameTiming(const display_mode& entry, const display_mode& mode)
{
	return SameSize(entry, mode)
		&& ClockWithin(entry.timing.pixel_clock, mode.timing.pixel_clock)
		&& entry.timing.h_total == mode.timing.h_total
		&& entry.timing.v_total == mode.timing.v_total;
}

bool
SameMode(const display_mode& entry, const display_mode& mode)
{
	return SameTiming(entry, mode) && entry.space == mode.space;
}

void
findFallback(const display_mode* list, uint32 count, display_mode* pending)
{
	if (count == 0)
		return;

	const display_mode* sizeMatch = NULL;
	const display_mode* timingMatch = NULL;
	for (uint32 i = 0; i < count; i++) {
		// A full match anywhere in the list leaves pending untouched, so nothing is written until
		// the loop ends.
		if (SameMode(list[i], *pending))
			return;
		if (sizeMatch == NULL && SameSize(list[i], *pending))
			sizeMatch = &list[i];
		if (timingMatch == NULL && SameTiming(list[i], *pending))
			timingMatch = &list[i];
	}

	// The whole entry is copied, flags and colour space included; the earliest timing match beats
	// any size match.
	if (timingMatch != NULL)
		*pending = *timingMatch;
	else if (sizeMatch != NULL)
		*pending = *sizeMatch;
	else
		*pending = list[0];
}
