// The real card a run is given: SIM_CARD=auto settled into the card the session offers, and
// the card of the real screen SIM_CARD names opened, for the program and the login step.
// Main thread, before the card is shared.
#ifndef BIVISOR_STANDIN_SESSION_CARD_H
#define BIVISOR_STANDIN_SESSION_CARD_H

#include "Environment.h"

#include "card/Card.h"

#include <memory>

namespace BPrivate {

// Makes SIM_CARD=auto the first card the session offers; false with the reason when the
// session offers none of them (what it offers, and what the program can use), to print
// after "SIM_CARD: auto: ". Any other card is left as it is.
bool SettleAutoCard(SimEnvironment* environment, std::string* error);

// The card of the real screen the environment names; null with the line to print when it
// cannot drive it.
std::unique_ptr<Card> OpenRealCard(const SimEnvironment& environment, std::string* error);

}	// namespace BPrivate

#endif
