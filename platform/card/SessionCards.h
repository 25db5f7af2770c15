// The cards of a desktop session's own display configuration, and which one the session
// offers: mutter's display configuration when its name is on the session bus, else a
// wlroots compositor's output manager, else RandR on an X server that truly sets the
// outputs (not one that only emulates RandR for X programs under a Wayland compositor).
// Any thread, before the card is shared.
#ifndef BIVISOR_CARD_SESSION_CARDS_H
#define BIVISOR_CARD_SESSION_CARDS_H

#include "OutputCard.h"

#include <memory>
#include <string>

namespace BPrivate {

enum class SessionCardKind { kMutter, kWlroots, kRandr, kNone };

// Reaches mutter or a wlroots compositor (kMutter or kWlroots); null with the reason when it
// cannot.
std::unique_ptr<OutputBackend> OpenOutputBackend(SessionCardKind kind, std::string* error);
// Opens the card of mutter or of a wlroots compositor; null with the reason when it cannot
// drive the outputs.
std::unique_ptr<OutputCard> OpenOutputCard(SessionCardKind kind, std::string* error);

// The card this session offers. With none, `offers` says what the session has instead, as
// the end of a sentence.
SessionCardKind ChooseSessionCard(std::string* offers);

// The sentence that says what the session offers and what the program can drive.
std::string UnsupportedSessionText(const std::string& offers);

}	// namespace BPrivate

#endif
