/*
 * Checks the texts made for resolutions, refresh rates and depths, including those for values at
 * the limit or without meaning.
 */
#include "ModeFixtures.h"

#include "modes/ModeLabels.h"

#include <gtest/gtest.h>

TEST(ModeLabels, ResolutionIsWidthByHeight)
{
	char label[MODE_LABEL_SIZE];
	FormatResolution(MakeMode(65000, 1024, 768, 1344, 806), label);
	EXPECT_STREQ(label, "1024x768");
	// The widest sizes need 11 characters and the terminator, so a label buffer must hold at least
	// 12.
	FormatResolution(MakeMode(0, 65535, 65535, 0, 0), label);
	EXPECT_STREQ(label, "65535x65535");
}

TEST(ModeLabels, RefreshInSinglePrecision)
{
	// The rate is the clock in kHz times 1000 over the product of the totals: 25175000 / (800 *
	// 525) = 59.94, shown as 59.9.
	const struct {
		uint32 clock;
		uint16 hTotal, vTotal;
		const char* label;
	} cases[] = {
		{25175, 800, 525, "59.9 Hz"},
		{33300, 888, 625, "60.0 Hz"},
		{27500, 864, 530, "60.1 Hz"},
		{108000, 1688, 1066, "60.0 Hz"},
	};
	for (const auto& c : cases) {
		char label[MODE_LABEL_SIZE];
		FormatRefresh(MakeMode(c.clock, 640, 480, c.hTotal, c.vTotal), label);
		EXPECT_STREQ(label, c.label) << c.clock;
	}
}

TEST(ModeLabels, RefreshOfABrokenModeIsStillText)
{
	// A driver may report a mode without totals; the label must stay a short text.
	char label[MODE_LABEL_SIZE];
	FormatRefresh(MakeMode(25175, 640, 480, 0, 0), label);
	EXPECT_LT(strlen(label), size_t(MODE_LABEL_SIZE));
	EXPECT_NE(strstr(label, " Hz"), nullptr);
}

TEST(ModeLabels, DepthBySpace)
{
	// The whole value is compared: 0x2008 is unknown although its low byte is 8.
	const struct {
		uint32 space;
		const char* label;
	} cases[] = {
		{8, "32 Bits/Pixel"},
		{5, "16 Bits/Pixel"},
		{16, "15 Bits/Pixel"},
		{4, "8  Bits/Pixel"},
		{6, "????"},
		{0, "????"},
		{0x2008, "????"},
	};
	for (const auto& c : cases)
		EXPECT_STREQ(DepthLabel(c.space), c.label) << c.space;
}
