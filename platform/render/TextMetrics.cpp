#include "TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

// The length of the well-formed UTF-8 sequence at `text`, 0 when it is malformed (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate or a value beyond
// U+10FFFF).
size_t
SequenceLength(const unsigned char* text)
{
	unsigned char lead = text[0];
	if (lead < 0x80)
		return 1;
	size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
	if (length == 0 || lead > 0xf4 || lead == 0xc0 || lead == 0xc1)
		return 0;
	for (size_t i = 1; i < length; i++) {
		if ((text[i] & 0xc0) != 0x80)
			return 0;
	}
	if ((lead == 0xe0 && text[1] < 0xa0) || (lead == 0xed && text[1] >= 0xa0)
		|| (lead == 0xf0 && text[1] < 0x90) || (lead == 0xf4 && text[1] >= 0x90))
		return 0;
	return length;
}

}	// namespace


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
	cairo_scaled_font_text_extents(ScaledFont(style), ValidUtf8(text).c_str(), &extents);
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



std::string
ValidUtf8(const char* text)
{
	std::string valid;
	if (text == nullptr)
		return valid;
	const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
	while (*at != '\0') {
		size_t length = SequenceLength(at);
		if (length == 0) {
			valid += '?';
			at++;
			continue;
		}
		valid.append(reinterpret_cast<const char*>(at), length);
		at += length;
	}
	return valid;
}

}	// namespace BPrivate
