// Breaks text into lines that fit a width, as alerts show it and their layout measures it.
// Pure; any thread.
#ifndef BIVISOR_RENDER_TEXT_WRAP_H
#define BIVISOR_RENDER_TEXT_WRAP_H

#include "FontCache.h"

#include <string>
#include <vector>

namespace BPrivate {

// Lines break at spaces and at '\n', and a paragraph's last line holds two words where they
// fit rather than one alone; a word wider than the width is broken between characters. Never returns an empty vector for non-empty text; a null text gives no lines.
std::vector<std::string> WrapText(const char* text, float width, FontStyle style);
// The pixel height of the wrapped text, line boxes stacked without gaps.
float WrappedTextHeight(const char* text, float width, FontStyle style);

}	// namespace BPrivate

#endif
