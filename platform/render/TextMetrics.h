// Measures text in the platform's plain font (12 px). Views, menus and the server's menu
// layout all measure through here, so that what is laid out is what is drawn.
#ifndef BIVISOR_RENDER_TEXT_METRICS_H
#define BIVISOR_RENDER_TEXT_METRICS_H

namespace BPrivate {

struct FontHeight {
	float ascent;
	float descent;
	float leading;
};

// Width in pixels of a UTF-8 string in the plain font.
float PlainStringWidth(const char* text);
FontHeight PlainFontHeight();

}	// namespace BPrivate

#endif
