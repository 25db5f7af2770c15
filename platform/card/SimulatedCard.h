// The simulated graphics card: a dual-head card with a TV encoder (or whatever its profile
// describes), answering the driver requests the way a real driver of its kind would.
//
// The card holds no workspace state; the server keeps the modes in force. All members are
// const after construction, so any thread may call them. The get_mode fault is reported by
// GetCurrentMode; the server applies it to its own mode requests as well.
#ifndef BIVISOR_CARD_SIMULATED_CARD_H
#define BIVISOR_CARD_SIMULATED_CARD_H

#include "CardProfile.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <string>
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
	// cannot do it. The profile's answers are applied after the card's own answer. Either
	// limit may be null. `reason`, when given, receives why the card itself refused.
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high, std::string* reason = nullptr) const;
	// Whether the card can set this mode (the same rules as a proposal, plus the set_mode
	// fault); B_OK or B_ERROR, with the reason when `reason` is given.
	status_t CanSetMode(const display_mode& mode, std::string* reason = nullptr) const;

private:
	const ProfileAnswer* _FindAnswer(const display_mode& proposed) const;

	CardProfile fProfile;
};

}	// namespace BPrivate

#endif
