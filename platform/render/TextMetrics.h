// Measures text in the platform's fonts (12 px, plain and bold). Views, menus and the server's
// menu layout all measure through here, so that what is laid out is what is drawn. Any thread
// may call these.
#ifndef BIVISOR_RENDER_TEXT_METRICS_H
#define BIVISOR_RENDER_TEXT_METRICS_H

#include "FontCache.h"

#include <string>

namespace BPrivate {

struct FontHeight {
	float ascent;
	float descent;
	float leading;
};

// Width in pixels of a UTF-8 string in the plain font; 0 for null or empty text.
float PlainStringWidth(const char* text);
FontHeight PlainFontHeight();

float StringWidth(const char* text, FontStyle style);
FontHeight FontHeightOf(FontStyle style);

// The text with every byte that is not part of a well-formed UTF-8 sequence replaced by '?'.
// Cairo puts a font or a context into a lasting error state when handed malformed text, so
// everything that measures or draws text passes it through here first.
std::string ValidUtf8(const char* text);

}	// namespace BPrivate

#endif
