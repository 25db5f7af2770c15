// The screen keeper of the cards of mutter and of wlroots compositors: a layout written by
// OutputLayoutText, put back whole over a connection of its own to the compositor (the
// session bus for mutter), unless the compositor no longer shows the layout the program set.
#ifndef BIVISOR_CARD_OUTPUT_KEEPER_H
#define BIVISOR_CARD_OUTPUT_KEEPER_H

#include "ScreenKeeper.h"
#include "SessionCards.h"

namespace BPrivate {

class OutputKeeper : public ScreenKeeper {
public:
	explicit OutputKeeper(SessionCardKind kind) : fKind(kind) {}

	status_t PutBack(const std::string& held, const std::string& set, bool* left,
		std::string* error) override;

private:
	SessionCardKind fKind;
};

}	// namespace BPrivate

#endif
