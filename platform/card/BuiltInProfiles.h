// What the profile parser shares with the built-in profiles: the limits of the default card,
// and the card's own mode list and start mode, which follow from a profile's limits.
#ifndef BIVISOR_CARD_BUILT_IN_PROFILES_H
#define BIVISOR_CARD_BUILT_IN_PROFILES_H

#include "CardProfile.h"

#include <vector>

namespace BPrivate {

// The built-in dual-head TV card with empty mode list and a zero current mode.
CardProfile DualHeadTvLimits();

// Every standard monitor timing in 32, 16, 15 and 8 bits per pixel that the card accepts, as
// the card's own rules write it (single head, no TV, SECOND_HEAD_AVAILABLE where it applies),
// followed by the dual head variant (virtual width twice the display) of each one whose
// second head is available.
std::vector<display_mode> CardOwnModeList(const CardProfile& profile);

// The mode a card starts in when its profile names none: 1024x768 at 60 Hz in 32 bits per
// pixel when the mode list has it, else the list's first mode, else that 1024x768 mode as
// the card's rules write it.
display_mode CardStartMode(const CardProfile& profile);

}	// namespace BPrivate

#endif
