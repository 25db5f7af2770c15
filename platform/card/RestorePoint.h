// The way back from a mode that is only tried: the whole state of a card's heads when the
// trial began, as the card captured it, written as one line of text that the card takes back
// whole and that its ScreenKeeper reads in the guard process. It is empty for a card whose
// mode is the whole of its state (the simulated one), whose way back is a set of the mode.
//
// A plain value; any thread.
#ifndef BIVISOR_CARD_RESTORE_POINT_H
#define BIVISOR_CARD_RESTORE_POINT_H

#include <string>

namespace BPrivate {

struct RestorePoint {
	std::string state;

	bool operator==(const RestorePoint& other) const = default;
};

}	// namespace BPrivate

#endif
