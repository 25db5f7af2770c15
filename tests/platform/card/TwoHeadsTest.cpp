// How every real card puts a mode on its two heads and reads it back.
#include "platform/card/TwoHeads.h"
#include "platform/support/ModeFlags.h"

#include <gtest/gtest.h>

using namespace BPrivate;

namespace {

TEST(TwoHeads, EachHeadModeReadsBackFromWhereItPutsTheHeads)
{
	const struct {
		uint32 headMode;
		int32 primaryX;
		bool secondaryLit;
		int32 secondaryX;
	} cases[] = {
		{kHeadModeSingle, 0, false, 0},
		{kHeadModeClone, 0, true, 0},
		{kHeadModeDual, 0, true, 800},
		{kHeadModeSwitch, 800, true, 0},
	};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.headMode);
		HeadPlaces places = PlaceHeads(test.headMode, 800);
		EXPECT_EQ(places.primaryX, test.primaryX);
		EXPECT_EQ(places.secondaryLit, test.secondaryLit);
		if (test.secondaryLit) {
			EXPECT_EQ(places.secondaryX, test.secondaryX);
			EXPECT_EQ(HeadArrangement(places.primaryX, 0, places.secondaryX, 0, 800),
				test.headMode);
		}
	}
	EXPECT_EQ(HeadArrangement(0, 0, 800, 10, 800), uint32(kHeadModeSingle))
		<< "heads at different heights make no head mode";
}


TEST(TwoHeads, OnlyModesTheSecondHeadShowsComeTwiceAsWideWithinTheWidestScreen)
{
	display_mode both = {};
	both.timing.h_display = 800;
	both.virtual_width = 800;
	both.flags = kSecondHeadAvailable;
	display_mode wideBoth = both;
	wideBoth.timing.h_display = 1280;
	display_mode primaryOnly = both;
	primaryOnly.flags = 0;
	std::vector<display_mode> modes = {both, primaryOnly, wideBoth};
	AddSpanningModes(&modes, 2048);
	ASSERT_EQ(modes.size(), 4u);
	EXPECT_EQ(modes[3].virtual_width, 1600);
	EXPECT_EQ(modes[3].timing.h_display, 800);
}

}	// namespace
