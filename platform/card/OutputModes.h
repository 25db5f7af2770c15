// The rules of every real card (RandR, wlroots, mutter, KWin), as pure functions of what
// its screen reported: the mode list, the mode the heads show, the answer to a proposal and
// the layout that shows a mode. There is no dry run to ask, so a proposal follows exactly
// the rules the layout is made by: the colour space is the screen's depth, timings are the
// heads' own modes, two heads need a second head that has a mode of the same size, and a
// TV standard needs a TV connector on one of the heads. The heads of a two-head mode are put
// side by side or on top of each other in the screen's space. A head that lists no modes of
// its own is offered common sizes at 60 Hz and the size it shows. Any thread.
#ifndef BIVISOR_CARD_OUTPUT_MODES_H
#define BIVISOR_CARD_OUTPUT_MODES_H

#include "OutputLayout.h"

#include <Accelerant.h>

namespace BPrivate {

// The heads the card drives: the primary (the screen's, else its first head) and the first
// other head the card can light beside it; either may be missing, and neither is there
// when the primary cannot be lit.
struct OutputHeads {
	const OutputHead* primary = nullptr;
	const OutputHead* secondary = nullptr;
};

OutputHeads ChooseOutputHeads(const OutputScreen& screen);

// The modes a head can be given.
std::vector<OutputMode> OfferedModes(const OutputScreen& screen, const OutputHead& head);

// The colour space of a depth; 0 for a depth no colour space has. A 30-bit screen is shown
// in the nearest space there is, 8 bits a channel.
uint32 ColorSpaceOfDepth(uint8 depth);

// The mode's own timing, else the standard timing of its size and refresh (a compositor
// says nothing of blanking). Every mode gives one timing, so a timing finds its mode again.
display_timing TimingOfMode(const OutputMode& mode);

// The primary head's modes in the order every real card lists them (ModeOrder.h), then the
// same sizes spanning both heads where the second head has them.
std::vector<display_mode> OutputModeList(const OutputScreen& screen);

// The mode the heads show; any arrangement other than one head, clone, dual and switch is
// shown as the primary head alone, and `oddity` says so (else it is emptied).
display_mode OutputCurrentMode(const OutputScreen& screen, std::string* oddity);

// Adjusts the target within the limits (either may be null) and writes the verdict bits;
// B_ERROR with the reason when the compositor's heads cannot show it.
status_t ProposeOutputMode(const OutputScreen& screen, display_mode* target,
	const display_mode* low, const display_mode* high, std::string* reason);

// The whole layout that shows the mode: the card's two heads as the mode says, the TV head
// in the mode's standard when it has one, every other head as it is now. A screen of its
// own size is made as large as it takes to hold them all; only what even its largest size
// cannot hold is moved just far enough to lie inside, or turned off when it is larger
// than that; `moved`, when given, says which were (empty: none). B_ERROR with the reason
// when the proposal rules would change the mode's head mode or refuse it.
status_t OutputLayoutForMode(const OutputScreen& screen, const display_mode& mode,
	OutputLayout* layout, std::string* reason, std::string* moved = nullptr);

// The same layout with every other head that lay wholly right of the card's heads, or wholly
// below them, moved along with their right or bottom edge, so that each keeps its distance
// from the heads: for a compositor that refuses the other heads where they are (mutter wants
// every monitor to touch another and none to overlap). A screen of its own size keeps them
// as OutputLayoutForMode does. `moved` says which moved where, empty when none did.
status_t OutputLayoutBesideHeads(const OutputScreen& screen, const display_mode& mode,
	OutputLayout* layout, std::string* reason, std::string* moved);

}	// namespace BPrivate

#endif
