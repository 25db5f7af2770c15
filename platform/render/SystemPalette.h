// The platform's system palette, which every 8-bit screen shows: a 6 x 6 x 6 colour cube
// (indices 0-215, red varying slowest) followed by a ramp of 40 grays between the cube's own
// grays (216-255). Pure and constant; any thread.
#ifndef BIVISOR_RENDER_SYSTEM_PALETTE_H
#define BIVISOR_RENDER_SYSTEM_PALETTE_H

#include <GraphicsDefs.h>

namespace BPrivate {

constexpr int32 kPaletteSize = 256;

// The colour at an index (alpha 255); index 0 for anything out of range.
rgb_color PaletteColor(int32 index);
// The index of the palette colour nearest to a colour (Euclidean distance in RGB).
uint8 NearestPaletteIndex(uint8 red, uint8 green, uint8 blue);

}	// namespace BPrivate

#endif
