#include "TextMetrics.h"

#include <cstring>

namespace BPrivate {

// An estimate until text is measured with the real font.
float
PlainStringWidth(const char* text)
{
	return text != nullptr ? 6.5f * strlen(text) : 0;
}


FontHeight
PlainFontHeight()
{
	return FontHeight{12, 3, 2};
}

}	// namespace BPrivate
