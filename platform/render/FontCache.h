// The platform's fonts, found through fontconfig (or as an earlier start found them, see
// FontMemo.h) and loaded once per process: the plain font and a bold one for window titles,
// both at 12 px, hinted and grayscale-antialiased so that text is crisp at that small size.
//
// This is the one lazily initialised shared object of the drawing layer; any thread may call
// it, and the first call loads the fonts. The scaled fonts it hands out live until the process
// ends and may be used from several threads at once (cairo locks them internally).
#ifndef BIVISOR_RENDER_FONT_CACHE_H
#define BIVISOR_RENDER_FONT_CACHE_H

#include <cairo.h>

namespace BPrivate {

enum FontStyle {
	kPlainFont,
	kBoldFont
};

enum {
	kFontPixelSize = 12
};

// The scaled font of a style; never null (a font fontconfig picks stands in when neither of
// the preferred families is installed).
cairo_scaled_font_t* ScaledFont(FontStyle style);
// The family name that was found for a style, for diagnostics.
const char* FontFamily(FontStyle style);

}	// namespace BPrivate

#endif
