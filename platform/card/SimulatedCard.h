// The simulated graphics card: a dual-head card with a TV encoder (or whatever its profile
// describes), answering the driver requests the way a real driver of its kind would.
//
// The card holds no workspace state; the server keeps the modes in force. All members are
// const after construction, so any thread may call them.
#ifndef BIVISOR_CARD_SIMULATED_CARD_H
#define BIVISOR_CARD_SIMULATED_CARD_H

#include "CardProfile.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <vector>

namespace BPrivate {

class SimulatedCard {
public:
	explicit SimulatedCard(CardProfile profile);

	const CardProfile& Profile() const { return fProfile; }

	bool ScreenValid() const;
	// The driver's mode list (the profile's faults included: error, or empty).
	status_t GetModeList(std::vector<display_mode>* modes) const;
	// The mode in force when no stored default applies (fault: error).
	status_t GetCurrentMode(display_mode* mode) const;
	// Adjusts the target within the limits and writes the verdict bits; B_ERROR when the card
	// cannot do it. The profile's answers are applied after the card's own answer.
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high) const;
	// Whether the card can set this mode (the same rules as a proposal, plus the set_mode
	// fault); B_OK or B_ERROR.
	status_t CanSetMode(const display_mode& mode) const;

private:
	CardProfile fProfile;
};

}	// namespace BPrivate

#endif
