// What the desktop display sends an X server: a pixel in the screen's own layout (depth,
// masks, byte order), and the text a key types.
#include "present/XHostConnection.h"
#include "present/XHostImage.h"

#include <gtest/gtest.h>

using namespace BPrivate;

namespace {

XPixelFormat
Format(uint8 depth, uint8 bits, uint32 red, uint32 green, uint32 blue, bool lsbFirst)
{
	XPixelFormat format;
	format.depth = depth;
	format.bitsPerPixel = bits;
	format.redMask = red;
	format.greenMask = green;
	format.blueMask = blue;
	format.lsbFirst = lsbFirst;
	return format;
}

}	// namespace


TEST(XHostImage, PixelsTakeTheScreensLayout)
{
	struct Case {
		const char* name;
		XPixelFormat format;
		std::vector<uint8> bytes;		// of the pixel 0xff d8 c0 18 (216, 192, 24), then padding
	};
	const Case cases[] = {
		{"24 bits, least significant byte first",
			Format(24, 32, 0xff0000, 0xff00, 0xff, true), {0x18, 0xc0, 0xd8, 0x00}},
		{"24 bits, most significant byte first",
			Format(24, 32, 0xff0000, 0xff00, 0xff, false), {0x00, 0xd8, 0xc0, 0x18}},
		{"24 bits, blue and red exchanged",
			Format(24, 32, 0xff, 0xff00, 0xff0000, true), {0xd8, 0xc0, 0x18, 0x00}},
		// 5-6-5: 11011 110000 00011, each row padded to 32 bits.
		{"16 bits", Format(16, 16, 0xf800, 0x07e0, 0x001f, true), {0x03, 0xde, 0x00, 0x00}},
		// 5-5-5: 11011 11000 00011.
		{"15 bits", Format(15, 16, 0x7c00, 0x03e0, 0x001f, true), {0x03, 0x6f, 0x00, 0x00}},
	};
	Pixmap image(1, 1, 0xffd8c018);
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		EXPECT_EQ(ConvertRows(image, 0, 1, test.format), test.bytes);
	}
	EXPECT_TRUE(Format(24, 32, 0xff0000, 0xff00, 0xff, true).IsNative());
	EXPECT_FALSE(Format(24, 32, 0xff0000, 0xff00, 0xff, false).IsNative());
}


TEST(XHostImage, KeysymsTypeTheirCharacters)
{
	struct Case {
		uint32 keysym;
		std::string text;
	};
	const Case cases[] = {
		{0x61, "a"},
		{0x20, " "},
		{0xe9, "\xc3\xa9"},				// é, Latin-1
		{0x010020ac, "\xe2\x82\xac"},	// €, a Unicode keysym
		{0xffe1, ""},					// Shift types nothing
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.keysym);
		EXPECT_EQ(KeysymText(test.keysym), test.text);
	}
}
