// An X screen in the one model of real screens, both ways: a probe read as an OutputScreen
// (the connected outputs as heads, their modes with their own timings, the root depth, the
// screen's size and size range, the TV standards), and an OutputLayout as the CRTC layout
// that shows it. Which CRTC shows which output is decided here alone: a CRTC that already
// shows exactly what its outputs are to show keeps them, an output lit anew takes its own
// CRTC if it is free, else the first free one it can use.
//
// Pure functions of a probe; any thread.
#ifndef BIVISOR_CARD_RANDR_OUTPUT_LAYOUT_H
#define BIVISOR_CARD_RANDR_OUTPUT_LAYOUT_H

#include "OutputLayout.h"
#include "RandrScreen.h"

namespace BPrivate {

// A mode of the X server with its own timing; one listed without a clock or totals takes
// the standard 60 Hz timing of its size, so that its refresh is a number and a set finds
// it again by that number.
OutputMode OutputModeOf(const xcb_randr_mode_info_t& info);

// The heads are the connected outputs in the server's order; only the two the card drives
// (ChooseHeads) can be lit by a set.
OutputScreen OutputScreenOf(const RandrScreen& screen);

// The CRTC layout that shows `layout` on the screen as it was probed: every output the
// layout names as it says, every CRTC and TV output it does not name as it is. B_ERROR with
// the reason when an output is unknown, has no such mode or finds no CRTC.
status_t RandrLayoutOf(const RandrScreen& screen, const OutputLayout& layout,
	RandrLayout* result, std::string* reason);

}	// namespace BPrivate

#endif
