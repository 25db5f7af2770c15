// The card's own answer to a proposal: the rules a driver of this card family follows,
// computed from the limits of a profile alone (the profile's answers and faults are applied
// by SimulatedCard on top). Pure functions of their arguments; any thread may call them.
#ifndef BIVISOR_CARD_CARD_RULES_H
#define BIVISOR_CARD_CARD_RULES_H

#include "CardProfile.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <string>

namespace BPrivate {

// Adjusts the target within the limits (either may be null) and writes SECOND_HEAD_AVAILABLE,
// TV_SUPPORTED and TV_ON_PRIMARY. B_OK, or B_ERROR with the reason (when `reason` is given);
// a refused target never carries TV_SUPPORTED.
status_t ApplyCardRules(const CardProfile& profile, display_mode* target,
	const display_mode* low, const display_mode* high, std::string* reason);

// Whether the card can be in `mode` at all: a colour space it shows, a consistent timing with
// nonzero sizes and totals, a desktop that fits its memory and a pixel clock its primary head
// reaches. False with the reason, naming the MODE key at fault.
bool CheckModeInForce(const CardProfile& profile, const display_mode& mode,
	std::string* reason);

// The TV part of the rules: checks the TV standard and kind the flags ask for and writes
// TV_SUPPORTED and TV_ON_PRIMARY. Called after the head mode has been settled.
bool ApplyTvRules(const CardProfile& profile, display_mode* mode, std::string* reason);

}	// namespace BPrivate

#endif
