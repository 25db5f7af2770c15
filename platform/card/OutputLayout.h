// What a real screen reports and accepts, whichever interface reaches it (an X server's
// RandR, a wlroots compositor's output manager, mutter's display configuration, KWin's
// output management): its heads, the modes each lists, and the layout, which for every head
// says whether it is on and with which mode, where in the screen's space, turned and scaled
// how. What only some screens have is a field the others leave at its default: a mode's
// exact timing, a head's TV standard, the screen's own size and size range, a depth other
// than 32 bits.
//
// Plain values; any thread. Refresh rates are in millihertz, places in the screen's logical
// pixels.
#ifndef BIVISOR_CARD_OUTPUT_LAYOUT_H
#define BIVISOR_CARD_OUTPUT_LAYOUT_H

#include "MonitorIdentity.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

struct OutputMode {
	int32 width = 0;
	int32 height = 0;
	int32 refresh = 0;
	bool preferred = false;
	// The mode's own timing where the screen tells it (an X server's modes carry theirs);
	// a pixel clock of 0 stands for the standard timing of the size and refresh.
	display_timing timing = {};

	bool operator==(const OutputMode& other) const;
};

struct OutputHead {
	std::string name;
	std::vector<OutputMode> modes;	// as the compositor lists them
	// The head lists no mode of its own and takes any size it is given (a headless or
	// virtual output).
	bool customModes = false;
	// The monitor on the head, as far as the compositor tells it (its output is the head's
	// name); only the maker and numbers are filled in here, or the words the compositor
	// tells it by in place of the maker.
	MonitorIdentity monitor;
	// Whether the card can light the head beside the others (an X output needs a CRTC no
	// other output holds).
	bool drivable = true;
	// A TV connector, and the standards its driver lists, in the driver's own names; a TV
	// that lists none picks its standard itself.
	bool tv = false;
	std::vector<std::string> tvStandards = {};
};

// The compositor's transforms are those of the core protocol: 0 is upright, 1 to 3 turn by
// quarter turns, 4 to 7 are the same flipped.
struct OutputHeadState {
	std::string name;
	bool enabled = false;
	OutputMode mode;			// the preferred flag means nothing here
	int32 x = 0;
	int32 y = 0;
	int32 transform = 0;
	double scale = 1.0;
	// The TV standard in force, by the driver's name for it; empty for a head with none.
	std::string tvStandard = {};

	// A head that is off has no mode or place to compare.
	bool operator==(const OutputHeadState& other) const;
};

// Every head of the compositor, in the order of its heads.
struct OutputLayout {
	std::vector<OutputHeadState> heads;
	// The head the compositor calls primary; empty when it has no such notion, and then
	// the first head is.
	std::string primary;
	// The size of the screen the heads lie in, where it is set beside them (an X screen);
	// 0 where the compositor sizes its space itself.
	int32 width = 0;
	int32 height = 0;

	bool operator==(const OutputLayout& other) const = default;
};

struct OutputScreen {
	std::vector<OutputHead> heads;
	OutputLayout layout;
	// What the messages call the screen.
	std::string what = "the compositor";
	// The depth every mode has, which no set changes.
	uint8 depth = 32;
	// The largest screen the heads may lie in.
	int32 maxWidth = 0xffff;
	int32 maxHeight = 0xffff;
};

// The state of the named head in a layout; null when the layout does not name it.
const OutputHeadState* FindHeadState(const OutputLayout& layout, const std::string& name);
OutputHeadState* FindHeadState(OutputLayout* layout, const std::string& name);

// The width and height a head covers in the compositor's space: its mode turned by its
// transform and divided by its scale.
int32 LogicalWidth(const OutputHeadState& state);
int32 LogicalHeight(const OutputHeadState& state);
// The other way round: the scale at which a head shows its mode over the logical size it
// covers, for a compositor that tells the size but not the scale. It is the simplest
// fraction (of a denominator up to 256, as fine as the protocols' fixed point) that gives
// both sides of the size, rounded down or to the nearest as compositors round them, so
// 1280x720 over 853x480 is 1.5; 0 for a size that is not told.
double ScaleOfLogicalSize(const OutputMode& mode, int32 transform, int32 logicalWidth,
	int32 logicalHeight);

// A layout as one line of text and back, for the guard's pipe: the primary's name (and
// " WxH" for a screen of its own size), then "name on WxH@mHz+X+Y T S" or "name off" for
// each head, each followed by " tv=STANDARD" where it has one, separated by ";" ("-" for no
// primary). Names hold no blank or ";". A mode's own timing does not cross: the screen
// finds the mode again by its size and refresh.
std::string OutputLayoutText(const OutputLayout& layout);
bool ParseOutputLayoutText(const std::string& text, OutputLayout* layout);

}	// namespace BPrivate

#endif
