// What a head shows besides the desktop: the badge of a TV output, a monitor's "Out of range"
// when it cannot sync the mode, and the monitor's short note after a mode change. Each draws
// into a head's image in place; any thread, on an image it owns.
#ifndef BIVISOR_RENDER_SCREEN_OVERLAYS_H
#define BIVISOR_RENDER_SCREEN_OVERLAYS_H

#include "Pixmap.h"

#include <Accelerant.h>

#include <string>

namespace BPrivate {

// A small badge with the TV standard ("PAL", "NTSC") in the head's bottom-right corner.
void DrawTvBadge(Pixmap* head, const char* standard);
// Replaces the head's picture with black and a gray box saying "Out of range".
void DrawOutOfRange(Pixmap* head);
// A translucent box with a line of text, centred near the head's top.
void DrawMonitorNote(Pixmap* head, const char* text);
// The note a monitor shows for a mode: "1024x768 60.0 Hz" (without the rate when the
// timing has no totals).
std::string MonitorNoteText(const display_mode& mode);

}	// namespace BPrivate

#endif
