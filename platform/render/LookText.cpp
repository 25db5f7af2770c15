/*
 * Places text and draws the bevels and labels that the other elements are built from. Vertical
 * placement rests on the font's ascent and descent. The drawing functions leave the painter's high
 * colour changed, and LookLabel its font too, so callers set their own again or wrap the call in a
 * pushed state.
 */
#include "LookPrivate.h"

#include "LookColors.h"
#include "TextMetrics.h"

#include <cmath>

namespace BPrivate {

float
LookLineHeight(FontStyle style)
{
	FontHeight height = FontHeightOf(style);
	return height.ascent + height.descent;
}


float
LookCenteredBaseline(BRect rect, FontStyle style)
{
	// Height() is one less than the number of rows. With 20 rows, ascent 11 and descent 3, 6 rows
	// are free and the baseline is 3 + 11 = 14 below the top.
	float free = rect.Height() + 1 - LookLineHeight(style);
	return std::floor(rect.top + free / 2) + FontHeightOf(style).ascent;
}


void
LookBevel(Painter& painter, BRect rect, rgb_color topLeft, rgb_color bottomRight)
{
	painter.SetHighColor(topLeft);
	painter.StrokeLine(rect.LeftTop(), BPoint(rect.right - 1, rect.top));
	painter.StrokeLine(rect.LeftTop(), BPoint(rect.left, rect.bottom - 1));
	painter.SetHighColor(bottomRight);
	// The top-right and bottom-left corner pixels belong to this colour; the first two lines stop
	// short of them.
	painter.StrokeLine(BPoint(rect.right, rect.top), rect.RightBottom());
	painter.StrokeLine(BPoint(rect.left, rect.bottom), rect.RightBottom());
}


// The underline sits two pixels below the baseline, clear of most descenders' tips and well
// inside the line box.
void
LookLabel(Painter& painter, const char* label, BPoint baseline, bool enabled, bool focused)
{
	painter.SetFont(kPlainFont);
	painter.SetHighColor(enabled ? kLabelColor : kDisabledLabel);
	painter.DrawString(label, baseline);
	float width = PlainStringWidth(label);
	if (!focused || width <= 0)
		return;
	painter.SetHighColor(kFocusColor);
	painter.StrokeLine(BPoint(baseline.x, baseline.y + 2),
		BPoint(baseline.x + width - 1, baseline.y + 2));
}

}	// namespace BPrivate
