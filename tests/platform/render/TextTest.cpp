// Text measurement in the platform's fonts and the word wrap that alerts use.
#include "render/TextMetrics.h"
#include "render/TextWrap.h"

#include <SupportDefs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace BPrivate {
namespace {

// Checks text measurement, line wrapping and the repair of broken UTF-8 against whichever of the
// accepted fonts is installed. Expected widths are therefore ranges, comparisons or values
// measured first with PlainStringWidth, not fixed pixel counts. The wrapping tests rely on the
// same measurement to judge whether a line fits.
TEST(TextTest, WidthGrowsWithTheTextAndIsWholePixels)
{
	const char* label = "Resolution:";
	float full = PlainStringWidth(label);
	EXPECT_GT(full, 30);
	EXPECT_LT(full, 120);
	float previous = 0;
	// Measures each prefix from one letter to the full label; every added letter must widen the
	// text, and the cast to int32 drops any fraction, so equality means whole pixels.
	for (size_t length = 1; length <= strlen(label); length++) {
		std::string prefix(label, length);
		float width = PlainStringWidth(prefix.c_str());
		EXPECT_GT(width, previous) << prefix;
		EXPECT_EQ(width, float(int32(width))) << prefix;
		previous = width;
	}
	EXPECT_EQ(PlainStringWidth(""), 0);
	EXPECT_EQ(PlainStringWidth(nullptr), 0);
	EXPECT_GT(StringWidth("Bivisor Setup", kBoldFont), PlainStringWidth("Bivisor Setup"));
}


TEST(TextTest, FontIsOneOfThePlatformFamiliesWithSaneHeight)
{
	std::string family = FontFamily(kPlainFont);
	EXPECT_TRUE(family == "Noto Sans" || family == "DejaVu Sans") << family;
	// The bounds are loose enough for either family but catch a font loaded at a wrong size.
	FontHeight height = PlainFontHeight();
	EXPECT_GE(height.ascent, 9);
	EXPECT_LE(height.ascent + height.descent + height.leading, 20);
	EXPECT_GE(height.descent, 2);
	EXPECT_EQ(height.ascent, float(int32(height.ascent)));
}


TEST(TextTest, WrapBreaksAtSpacesAndNewlinesWithinTheWidth)
{
	struct WrapCase {
		const char* text;
		float width;
		std::vector<std::string> lines;
	};
	float word = PlainStringWidth("Failed to get");
	float test = PlainStringWidth("Current settings will be restored in 5");
	const WrapCase cases[] = {
		{"Failed to get screen information", 1000, {"Failed to get screen information"}},
		{"Failed to get screen information", word, {"Failed to get", "screen", "information"}},
		{"Current settings will be restored in 5 seconds", test,
			{"Current settings will be restored in", "5 seconds"}},
		{"Failed  to\nget", 1000, {"Failed to", "get"}},
		{"one\n\ntwo", 1000, {"one", "", "two"}},
		{"", 100, {""}},
		{"   ", 100, {""}},
	};
	for (const WrapCase& wrap : cases)
		EXPECT_EQ(WrapText(wrap.text, wrap.width, kPlainFont), wrap.lines) << wrap.text;
	EXPECT_TRUE(WrapText(nullptr, 100, kPlainFont).empty());
}


TEST(TextTest, WordsWiderThanTheLineAreBrokenAndEveryLineFits)
{
	const char* text = "A 1920x1080x32-bits-per-pixel mode überschreitet the limit";
	// At width 0 nothing fits, so the wrap has to go on glyph by glyph and must neither loop nor
	// emit empty lines.
	for (float width : {0.0f, 5.0f, 40.0f, 80.0f}) {
		std::vector<std::string> lines = WrapText(text, width, kPlainFont);
		std::string joined;
		for (const std::string& line : lines) {
			EXPECT_FALSE(line.empty()) << "width " << width;
			// A line narrower than one glyph still holds that one glyph.
			if (width >= 40) {
				EXPECT_LE(PlainStringWidth(line.c_str()), width) << line;
			}
			joined += line;
		}
		// Breaks swallow spaces, so both sides are compared without them; any other byte lost,
		// doubled or moved would show.
		std::string expected = text;
		std::erase(expected, ' ');
		std::erase(joined, ' ');
		EXPECT_EQ(joined, expected) << "width " << width;
	}
	FontHeight height = PlainFontHeight();
	float lineHeight = height.ascent + height.descent + height.leading;
	EXPECT_EQ(WrappedTextHeight("one\ntwo", 1000, kPlainFont), 2 * lineHeight);
}

TEST(TextTest, MalformedTextIsRepairedAndLeavesTheFontUsable)
{
	struct Utf8Case {
		const char* text;
		const char* valid;
	};
	// Each invalid byte becomes one question mark, so the length in bytes is kept. Besides stray
	// and cut-off bytes, this covers an overlong slash, the surrogate U+D800 and U+110000, one
	// past the last code point. The space after \xbc keeps the following "be" from being read as
	// hex digits.
	const Utf8Case cases[] = {
		{"Resolution:", "Resolution:"},
		{"\xc3\xbc ber", "\xc3\xbc ber"},
		{"\xff\xfe ok", "?? ok"},
		{"cut \xe2\x82", "cut ??"},
		{"\xc0\xaf", "??"},
		{"\xed\xa0\x80", "???"},
		{"\xf4\x90\x80\x80", "????"},
		{"\x80x", "?x"},
	};
	for (const Utf8Case& utf8 : cases)
		EXPECT_EQ(ValidUtf8(utf8.text), utf8.valid) << utf8.valid;
	EXPECT_EQ(ValidUtf8(nullptr), "");

	// Measured before and after the malformed string: an error there must not stick to the font
	// and spoil later measurements.
	float before = PlainStringWidth("Refresh:");
	EXPECT_GT(PlainStringWidth("\xff\xfe\xc3"), 0);
	EXPECT_EQ(PlainStringWidth("Refresh:"), before);
}

}	// namespace
}	// namespace BPrivate
