// Pieces the look's elements share: text placement and bevels. Internal to the drawing layer.
#ifndef BIVISOR_RENDER_LOOK_PRIVATE_H
#define BIVISOR_RENDER_LOOK_PRIVATE_H

#include "Painter.h"

namespace BPrivate {

// The height of one line of text in a style: its ascent plus its descent.
float LookLineHeight(FontStyle style);
// The baseline that centres a line of text vertically in a rect.
float LookCenteredBaseline(BRect rect, FontStyle style);
// A one-pixel bevel on the rect's outermost pixels: `topLeft` on the top and left edges,
// `bottomRight` on the bottom and right ones.
void LookBevel(Painter& painter, BRect rect, rgb_color topLeft, rgb_color bottomRight);
// A control's label at a baseline: black, or gray when disabled; a focused control's label
// is underlined in the focus colour.
void LookLabel(Painter& painter, const char* label, BPoint baseline, bool enabled,
	bool focused);

}	// namespace BPrivate

#endif
