// The texts that name a mode in the resolution, refresh and depth menus. Items are told apart
// by these texts alone, so two modes with the same text share one item.
#ifndef BIVISOR_MODES_MODE_LABELS_H
#define BIVISOR_MODES_MODE_LABELS_H

#include <Accelerant.h>
#include <SupportDefs.h>

enum {
	MODE_LABEL_SIZE = 64
};

// "%dx%d" of the display size.
void FormatResolution(const display_mode& mode, char* label);
// "%.1f Hz" of the refresh rate, worked out in single precision.
void FormatRefresh(const display_mode& mode, char* label);
// The depth of a colour space, "????" for a space the program does not offer.
const char* DepthLabel(uint32 space);

#endif
