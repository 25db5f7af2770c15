// The RandR card's rules, as pure functions of a probed screen: the mode list it reports,
// the mode the screen is in, its answer to a proposal, and the layout that shows a mode.
// RandR has no dry run, so a proposal follows exactly the rules the layout is made by:
// the colour space is the root window's, timings are the output's own modes, and two heads
// need a second connected output that has a mode of the same size. Any thread.
#ifndef BIVISOR_CARD_RANDR_MODES_H
#define BIVISOR_CARD_RANDR_MODES_H

#include "OutputModes.h"
#include "RandrScreen.h"

#include <Accelerant.h>

namespace BPrivate {

display_mode ModeFromInfo(const xcb_randr_mode_info_t& info, uint32 space);

// The primary output's modes without duplicates or doublescan modes, each in one head's
// width; then, for every size the second head can show too, the same mode twice as wide,
// so that a two-head mode the card set is found again in the list.
std::vector<display_mode> RandrModeList(const RandrScreen& screen);

// The mode the heads show: single, clone, dual or switch by where the two heads' CRTCs are.
// Any other arrangement of the two heads is reported as the primary head alone, and `oddity`
// says what it was; otherwise `oddity` is emptied. Other outputs do not count.
display_mode RandrCurrentMode(const RandrScreen& screen, std::string* oddity);

// Adjusts the target within the limits (either may be null; a field whose limits are equal
// is not constrained) and writes SECOND_HEAD_AVAILABLE, TV_SUPPORTED and TV_ON_PRIMARY;
// B_ERROR with the reason when the screen cannot show it.
status_t ProposeRandrMode(const RandrScreen& screen, display_mode* target,
	const display_mode* low, const display_mode* high, std::string* reason);

// The layout that shows exactly this mode on the heads, the TV output in the mode's standard
// when it has one. Every other output keeps its mode, place and rotation, and the screen is as
// large as it takes to hold them all; only what even the largest screen the server allows
// cannot hold is moved just far enough to lie inside, or turned off when it is larger than
// that screen. `moved`, when given, says which were (empty: none). B_ERROR with the reason
// when the proposal rules would change the mode's head mode or refuse it.
status_t RandrLayoutForMode(const RandrScreen& screen, const display_mode& mode,
	RandrLayout* layout, std::string* reason, std::string* moved = nullptr);

}	// namespace BPrivate

#endif
