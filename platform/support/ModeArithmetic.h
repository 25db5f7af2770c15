// What the numbers of a display mode imply, for every layer that needs them: how many bytes a
// pixel of a colour space takes, and how often a timing refreshes the screen. Pure functions;
// any thread.
#ifndef BIVISOR_SUPPORT_MODE_ARITHMETIC_H
#define BIVISOR_SUPPORT_MODE_ARITHMETIC_H

#include <Accelerant.h>
#include <GraphicsDefs.h>

namespace BPrivate {

// 4 for B_RGB32 and B_RGBA32, 2 for B_RGB16 and B_RGB15, 1 for B_CMAP8; 0 for any other.
uint32 BytesPerPixel(uint32 space);

// Refresh rate of a timing in Hz: the pixel clock (kHz) over the pixels of a whole frame;
// 0 when the totals are 0.
double RefreshRate(const display_timing& timing);

}	// namespace BPrivate

#endif
