// The standard timing made for sizes and refreshes that come without one: it keeps the
// refresh it is asked for, tells refreshes a compositor reports apart, and stays a
// consistent timing for refreshes no monitor has.
#include "platform/card/ReducedBlanking.h"
#include "platform/support/ModeArithmetic.h"

#include <gtest/gtest.h>

using namespace BPrivate;

namespace {

void
ExpectConsistent(const display_timing& t)
{
	EXPECT_GT(t.pixel_clock, 0u);
	EXPECT_LT(t.h_display, t.h_sync_start);
	EXPECT_LT(t.h_sync_start, t.h_sync_end);
	EXPECT_LT(t.h_sync_end, t.h_total);
	EXPECT_LT(t.v_display, t.v_sync_start);
	EXPECT_LT(t.v_sync_start, t.v_sync_end);
	EXPECT_LT(t.v_sync_end, t.v_total);
}

}	// namespace


TEST(ReducedBlanking, KeepsTheRefreshItIsAskedForAndTellsNearRefreshesApart)
{
	struct Case {
		uint16 width;
		uint16 height;
		int32 milliHz;
		double hz;
	} cases[] = {
		{1920, 1080, 60000, 60.0},
		{1920, 1080, 59940, 59.94},
		{2560, 1440, 143912, 143.912},
		{640, 480, 0, 60.0},
		{800, 600, -5, 60.0},
	};
	for (const Case& test : cases) {
		display_timing timing = ReducedBlankingTiming(test.width, test.height, test.milliHz);
		ExpectConsistent(timing);
		EXPECT_NEAR(RefreshRate(timing), test.hz, 0.001) << test.milliHz;
	}
	display_timing at60 = ReducedBlankingTiming(1920, 1080, 60000);
	display_timing at5994 = ReducedBlankingTiming(1920, 1080, 59940);
	EXPECT_NE(at60.pixel_clock, at5994.pixel_clock);
}


TEST(ReducedBlanking, ARefreshNoBlankingFitsStillGivesAConsistentTiming)
{
	for (int32 milliHz : {2'200'000, 2'000'000'000}) {
		display_timing timing = ReducedBlankingTiming(1024, 768, milliHz);
		ExpectConsistent(timing);
		EXPECT_EQ(timing.v_total, 0xFFFF) << milliHz;
	}
	EXPECT_EQ(ReducedBlankingTiming(0, 768, 60000).pixel_clock, 0u);
}
