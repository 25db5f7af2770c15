// The screen keeper of the RandR card: a layout written by LayoutText, TV standards and all,
// put back whole with ApplyLayout on a connection of its own to the display, as the card
// itself restores it.
#ifndef BIVISOR_CARD_RANDR_KEEPER_H
#define BIVISOR_CARD_RANDR_KEEPER_H

#include "ScreenKeeper.h"

namespace BPrivate {

class RandrKeeper : public ScreenKeeper {
public:
	// The display as the card names it (empty: $DISPLAY).
	explicit RandrKeeper(std::string display) : fDisplay(std::move(display)) {}

	status_t PutBack(const std::string& held, const std::string& set, bool* left,
		std::string* error) override;

private:
	std::string fDisplay;
};

}	// namespace BPrivate

#endif
