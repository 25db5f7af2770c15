// What a compositor that arranges its outputs itself (a wlroots compositor through its
// output manager, mutter through its display configuration, KWin through its output
// management) reports and accepts: its heads, the modes each lists, and the layout, which
// for every head says whether it is on and with which mode, where in the compositor's
// space, turned and scaled how.
//
// Plain values; any thread. Refresh rates are in millihertz, places in the compositor's
// logical pixels.
#ifndef BIVISOR_CARD_OUTPUT_LAYOUT_H
#define BIVISOR_CARD_OUTPUT_LAYOUT_H

#include "MonitorIdentity.h"

#include <SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

struct OutputMode {
	int32 width = 0;
	int32 height = 0;
	int32 refresh = 0;
	bool preferred = false;

	bool operator==(const OutputMode& other) const = default;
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

	// A head that is off has no mode or place to compare.
	bool operator==(const OutputHeadState& other) const;
};

// Every head of the compositor, in the order of its heads.
struct OutputLayout {
	std::vector<OutputHeadState> heads;
	// The head the compositor calls primary; empty when it has no such notion, and then
	// the first head is.
	std::string primary;

	bool operator==(const OutputLayout& other) const = default;
};

struct OutputScreen {
	std::vector<OutputHead> heads;
	OutputLayout layout;
};

// The state of the named head in a layout; null when the layout does not name it.
const OutputHeadState* FindHeadState(const OutputLayout& layout, const std::string& name);
OutputHeadState* FindHeadState(OutputLayout* layout, const std::string& name);

// The width and height a head covers in the compositor's space: its mode turned by its
// transform and divided by its scale.
int32 LogicalWidth(const OutputHeadState& state);
int32 LogicalHeight(const OutputHeadState& state);

// A layout as one line of text and back, for the guard's pipe: the primary's name, then
// "name on WxH@mHz+X+Y T S" or "name off" for each head, separated by ";" ("-" for no
// primary). Names hold no blank or ";".
std::string OutputLayoutText(const OutputLayout& layout);
bool ParseOutputLayoutText(const std::string& text, OutputLayout* layout);

}	// namespace BPrivate

#endif
