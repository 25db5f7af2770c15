/*
 * Checks the line and frame rates worked out from a display_timing, and whether a monitor's
 * limits, or those of the monitor on a given head, let it show that timing.
 */
#include "platform/card/Monitor.h"

#include "CardFixtures.h"

#include <gtest/gtest.h>

namespace BPrivate {
namespace {

// 229500 kHz over a total of 2160 pixels gives 106.25 kHz, and that over 1250 lines gives 85 Hz.
constexpr display_timing kUxga85 = {229500, 1600, 1664, 1856, 2160, 1200, 1201, 1204, 1250, 0};
constexpr display_timing kSxga60 = {108000, 1280, 1328, 1440, 1688, 1024, 1025, 1028, 1066, 0};
constexpr display_timing kVga60 = {25175, 640, 656, 752, 800, 480, 490, 492, 525, 0};

TEST(MonitorTest, FrequenciesOfATiming)
{
	EXPECT_NEAR(HorizontalFrequencyKHz(kUxga85), 106.25, 1e-9);
	EXPECT_NEAR(VerticalFrequencyHz(kUxga85), 85.0, 1e-9);
	EXPECT_NEAR(VerticalFrequencyHz(kVga60), 59.94, 0.01);
}

TEST(MonitorTest, SyncsWithinEachLimit)
{
	struct Case {
		const char* what;
		MonitorLimits monitor;
		display_timing timing;
		bool syncs;
	};
	// The 106.25 kHz of kUxga85 lies between the limits 96 and 107, so one refuses it and the
	// other passes. Zero totals must give a plain no, although the rates would divide by them.
	const Case cases[] = {
		{"large monitor, largest mode", {115, 160, 1600, 1200}, kUxga85, true},
		{"line rate just reached", {107, 160, 1600, 1200}, kUxga85, true},
		{"line rate too high", {96, 160, 1600, 1200}, kUxga85, false},
		{"frame rate too high", {115, 80, 1600, 1200}, kUxga85, false},
		{"too wide", {115, 160, 1280, 1024}, kUxga85, false},
		{"smaller mode on a small monitor", {70, 120, 1280, 1024}, kSxga60, true},
		{"no totals", {115, 160, 1600, 1200}, {25175, 640, 656, 752, 0, 480, 490, 492, 0, 0},
			false}
	};
	for (const Case& test : cases)
		EXPECT_EQ(MonitorCanSync(test.monitor, test.timing), test.syncs) << test.what;
}

TEST(MonitorTest, HeadWithoutMonitorSyncsNothing)
{
	CardProfile profile = BuiltIn("singlehead");
	EXPECT_TRUE(HeadMonitorCanSync(profile.monitors, 0, kVga60));
	EXPECT_FALSE(HeadMonitorCanSync(profile.monitors, 1, kVga60));
}

}	// namespace
}	// namespace BPrivate
