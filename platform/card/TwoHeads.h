// How a real card's mode lies on its two heads in the screen's space, both ways: where a
// head mode puts each head, which head mode two heads show by where they are, the desktop
// they show, and the two-head entries of a mode list. Every real card translates a mode by these, whatever
// its screen's own layout value is. Pure functions; any thread.
#ifndef BIVISOR_CARD_TWO_HEADS_H
#define BIVISOR_CARD_TWO_HEADS_H

#include <Accelerant.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

// Where a head mode puts two heads `width` wide, both tops at 0: the primary's left edge,
// and whether the secondary is lit and where its left edge goes.
struct HeadPlaces {
	int32 primaryX = 0;
	bool secondaryLit = false;
	int32 secondaryX = 0;
};

HeadPlaces PlaceHeads(uint32 headMode, int32 width);

// The head mode of two heads `width` wide, the primary's top left corner at (px, py) and the
// secondary's at (sx, sy): clone, dual or switch; single for any other arrangement.
uint32 HeadArrangement(int32 px, int32 py, int32 sx, int32 sy, int32 width);

// Whether a head mode spreads the desktop over both heads (dual or switch).
bool SpansHeads(uint32 flags);

// Makes the desktop the size the heads show, twice the display wide when the head mode spans
// both heads, within the limits (either may be null) and no larger than the screen can be;
// B_ERROR with the reason, `tooLarge` when the screen cannot be that large.
status_t SettleDesktop(display_mode* mode, const display_mode* low, const display_mode* high,
	uint32 maxWidth, uint32 maxHeight, const char* tooLarge, std::string* reason);

// Adds after a list of single-head modes each one the second head can show too
// (SECOND_HEAD_AVAILABLE) once more, twice as wide, so that a two-head mode the card set is
// found again in the list; none wider than `maxWidth`.
void AddSpanningModes(std::vector<display_mode>* modes, uint32 maxWidth);

}	// namespace BPrivate

#endif
