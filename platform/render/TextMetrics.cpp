#include "TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

float
PlainStringWidth(const char* text)
{
	return StringWidth(text, kPlainFont);
}


FontHeight
PlainFontHeight()
{
	return FontHeightOf(kPlainFont);
}


// Metrics are hinted, so advances are whole pixels and the width measured here is exactly
// the distance DrawString moves the pen.
float
StringWidth(const char* text, FontStyle style)
{
	if (text == nullptr || text[0] == '\0')
		return 0;
	cairo_text_extents_t extents;
	cairo_scaled_font_text_extents(ScaledFont(style), text, &extents);
	return float(extents.x_advance);
}


// Rounded up to whole pixels, so that a baseline placed from these lands on a pixel row and
// the line box always holds the font's tallest accented capital and deepest descender.
FontHeight
FontHeightOf(FontStyle style)
{
	cairo_font_extents_t extents;
	cairo_scaled_font_extents(ScaledFont(style), &extents);
	float ascent = std::ceil(float(extents.ascent));
	float descent = std::ceil(float(extents.descent));
	float leading = std::max(0.0f, std::round(float(extents.height) - ascent - descent));
	return FontHeight{ascent, descent, leading};
}

}	// namespace BPrivate
