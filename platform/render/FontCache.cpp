#include "FontCache.h"

#include "FontMemo.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace BPrivate {

namespace {

const char* const kPreferredFamilies[] = {"Noto Sans", "DejaVu Sans"};


struct LoadedFont {
	cairo_scaled_font_t* scaled = nullptr;
	std::string family;
};


// Matches a family and style through fontconfig. Returns the matched pattern only when the
// match really is that family, so that the fallback order above is honoured.
FcPattern*
MatchFamily(const char* family, FontStyle style, bool requireFamily)
{
	FcPattern* pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
	FcPatternAddInteger(pattern, FC_WEIGHT,
		style == kBoldFont ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
	FcPatternAddDouble(pattern, FC_PIXEL_SIZE, kFontPixelSize);
	FcPatternAddBool(pattern, FC_HINTING, FcTrue);
	FcPatternAddBool(pattern, FC_ANTIALIAS, FcTrue);
	FcPatternAddInteger(pattern, FC_RGBA, FC_RGBA_NONE);
	FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);

	FcResult result = FcResultNoMatch;
	FcPattern* match = FcFontMatch(nullptr, pattern, &result);
	FcPatternDestroy(pattern);
	if (match == nullptr || !requireFamily)
		return match;

	FcChar8* found = nullptr;
	if (FcPatternGetString(match, FC_FAMILY, 0, &found) != FcResultMatch
		|| std::string(reinterpret_cast<char*>(found)) != family) {
		FcPatternDestroy(match);
		return nullptr;
	}
	return match;
}


cairo_font_options_t*
CrispOptions()
{
	cairo_font_options_t* options = cairo_font_options_create();
	cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
	cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
	cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
	cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
	return options;
}


// The preferred families in order, then whatever sans-serif fontconfig offers; null when it
// offers nothing at all.
FcPattern*
Match(FontStyle style)
{
	for (const char* family : kPreferredFamilies) {
		if (FcPattern* match = MatchFamily(family, style, true))
			return match;
	}
	return MatchFamily("sans-serif", style, false);
}


LoadedFont
LoadFont(FcPattern* match, FontStyle style)
{
	LoadedFont font;
	FcChar8* family = nullptr;
	if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
		font.family = reinterpret_cast<char*>(family);

	cairo_font_face_t* face = match != nullptr
		? cairo_ft_font_face_create_for_pattern(match)
		: cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
			style == kBoldFont ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);

	cairo_matrix_t size;
	cairo_matrix_init_scale(&size, kFontPixelSize, kFontPixelSize);
	cairo_matrix_t identity;
	cairo_matrix_init_identity(&identity);
	cairo_font_options_t* options = CrispOptions();
	font.scaled = cairo_scaled_font_create(face, &size, &identity, options);
	cairo_font_options_destroy(options);
	cairo_font_face_destroy(face);
	return font;
}


// The matches of both styles: remembered from an earlier start while nothing they depend on
// has changed, else fontconfig's, which are then remembered.
std::vector<FcPattern*>
MatchedFonts()
{
	std::string memo = FontMemoPath();
	std::vector<FcPattern*> matches = memo.empty() ? std::vector<FcPattern*>() : RecallFonts(memo);
	if (matches.size() == 2)
		return matches;
	for (FcPattern* match : matches)
		FcPatternDestroy(match);
	matches = {Match(kPlainFont), Match(kBoldFont)};
	if (!memo.empty() && matches[0] != nullptr && matches[1] != nullptr)
		RememberFonts(memo, matches);
	return matches;
}


struct LoadedFonts {
	LoadedFont fonts[2];

	LoadedFonts()
	{
		std::vector<FcPattern*> matches = MatchedFonts();
		fonts[0] = LoadFont(matches[0], kPlainFont);
		fonts[1] = LoadFont(matches[1], kBoldFont);
		for (FcPattern* match : matches) {
			if (match != nullptr)
				FcPatternDestroy(match);
		}
	}
};


// Both styles are loaded together on first use; a function-local static makes that
// initialisation safe when several threads measure text at once.
const LoadedFont&
Font(FontStyle style)
{
	static const LoadedFonts sFonts;
	return sFonts.fonts[style == kBoldFont ? 1 : 0];
}

}	// namespace


cairo_scaled_font_t*
ScaledFont(FontStyle style)
{
	return Font(style).scaled;
}


const char*
FontFamily(FontStyle style)
{
	return Font(style).family.c_str();
}

}	// namespace BPrivate
