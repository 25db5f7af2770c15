// The cards of real screens, one row each: what SIM_CARD calls it, how it tells that the
// session offers it, how it opens, the keeper the guard process puts its screen back with,
// and the name of the screen it sets. SIM_CARD=auto takes the first row the session
// offers, in the table's order; adding a card is one backend and one row. A compositor's
// row reaches its backend through the compositors' module (CompositorBackends.h), which the
// first of its functions called loads; when the module cannot be loaded, the row is not
// offered and its card does not open, both saying why.
//
// Every function of a row takes the X display that SIM_CARD named (only a row that names
// its display has one; empty: the session's own). Any thread, before the card is shared.
#ifndef BIVISOR_CARD_SESSION_CARDS_H
#define BIVISOR_CARD_SESSION_CARDS_H

#include "Card.h"
#include "ScreenKeeper.h"

#include <memory>
#include <string>

namespace BPrivate {

struct SessionCardType {
	// What SIM_CARD and the messages call the card.
	const char* name;
	// How the program sets the monitors through it, for the sentence that lists them.
	const char* through;
	// SIM_CARD may name its X display as NAME:DISPLAY; NAME alone is the one $DISPLAY names,
	// which must then be set.
	bool namesDisplay;
	// Whether this session offers the card; when not, `instead` says what the session has
	// in its place, as part of a sentence (empty when another row says it).
	bool (*offered)(std::string* instead);
	// The card of the screen; null with the reason when it cannot drive it.
	std::unique_ptr<Card> (*open)(const std::string& display, std::string* error);
	std::unique_ptr<ScreenKeeper> (*keeper)(const std::string& display);
	// The screen's name, as messages give it.
	std::string (*screen)(const std::string& display);
	// The key of the screen's server, alike for every program that reaches it, which the
	// screen's locks are taken by (ScreenServer.h).
	std::string (*server)(const std::string& display);
};

// The row of that name; null when there is none.
const SessionCardType* FindSessionCardType(const std::string& name);

// The first card the session offers; null with the sentence that says what the session
// offers instead and what the program can drive.
const SessionCardType* ChooseSessionCard(std::string* unsupported);

// The cards' names, "a, b, c", for messages that list them.
std::string SessionCardNames();

}	// namespace BPrivate

#endif
