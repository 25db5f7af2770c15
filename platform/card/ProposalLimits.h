// What every real card's proposal shares: whether a timing and a desktop lie within the
// limits a program gives, and what every card's refusal does. Pure functions; any thread.
#ifndef BIVISOR_CARD_PROPOSAL_LIMITS_H
#define BIVISOR_CARD_PROPOSAL_LIMITS_H

#include <Accelerant.h>
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

// Whether a value lies within its limits; limits that are equal do not constrain it.
bool WithinLimits(uint32 value, uint32 low, uint32 high);
// Either limit may be null, and then nothing is constrained.
bool TimingWithinLimits(const display_timing& timing, const display_mode* low,
	const display_mode* high);
bool DesktopWithinLimits(const display_mode& mode, const display_mode* low,
	const display_mode* high);

// "WxH" of a timing, for reasons.
std::string TimingSize(const display_timing& timing);

// Writes the reason, when there is somewhere to write it, and returns B_ERROR.
status_t RefuseWith(std::string* reason, const std::string& why);

// A refused proposal never carries TV_SUPPORTED: clears it and returns B_ERROR.
status_t RefuseProposal(display_mode* target);

// A mode that is to be set must keep its head mode when the card settles it within limits
// equal to itself: B_OK when `settled` does, else B_ERROR and why.
status_t CheckHeadModeKept(const display_mode& mode, const display_mode& settled,
	std::string* reason);

}	// namespace BPrivate

#endif
