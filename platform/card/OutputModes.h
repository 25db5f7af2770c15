// The rules of a card whose compositor arranges the outputs (wlroots, mutter, KWin), as pure
// functions of what the compositor reported: the mode list, the mode the heads show, the
// answer to a proposal and the layout that shows a mode. The compositor keeps its own
// depth (8 bits a channel), has no TV encoder, and places heads in its own space, so the
// heads of a two-head mode are put side by side or on top of each other there. A head that
// lists no modes of its own is offered common sizes at 60 Hz and the size it shows.
// Any thread.
#ifndef BIVISOR_CARD_OUTPUT_MODES_H
#define BIVISOR_CARD_OUTPUT_MODES_H

#include "OutputLayout.h"

#include <Accelerant.h>

namespace BPrivate {

// The heads the card drives: the primary (the compositor's, else its first head) and the
// first other head; either may be missing.
struct OutputHeads {
	const OutputHead* primary = nullptr;
	const OutputHead* secondary = nullptr;
};

OutputHeads ChooseOutputHeads(const OutputScreen& screen);

// The modes a head can be given.
std::vector<OutputMode> OfferedModes(const OutputScreen& screen, const OutputHead& head);

// The standard timing of the mode's size and refresh (the compositor says nothing of
// blanking). Every mode gives one timing, so a timing finds its mode again.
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

// The whole layout that shows the mode: the card's two heads as the mode says, every other
// head as it is now.
status_t OutputLayoutForMode(const OutputScreen& screen, const display_mode& mode,
	OutputLayout* layout, std::string* reason);

}	// namespace BPrivate

#endif
