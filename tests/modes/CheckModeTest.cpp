/*
 * Checks how CheckMode brings a mode's flags and virtual width into line with its head mode,
 * output type and TV head. Each test builds a mode, lets CheckMode change it in place, then
 * compares single fields or the whole record. The last test sets the limit: timing, space and
 * display start must come through unchanged.
 */
#include "ModeFixtures.h"

#include "modes/CheckMode.h"
#include "modes/ModeFlags.h"

#include <gtest/gtest.h>

TEST(CheckMode, HeadModeAndVirtualWidth)
{
	const struct {
		uint32 flags;
		uint32 headMode;
		uint16 virtualWidth;
	} cases[] = {
		{HEADMODE_DUAL, HEADMODE_SINGLE, 1024},
		{HEADMODE_SWITCH, HEADMODE_SINGLE, 1024},
		{SECOND_HEAD_AVAILABLE | HEADMODE_SWITCH, HEADMODE_SWITCH, 2048},
		{SECOND_HEAD_AVAILABLE | HEADMODE_DUAL, HEADMODE_DUAL, 2048},
		{SECOND_HEAD_AVAILABLE | HEADMODE_CLONE, HEADMODE_CLONE, 1024},
		{SECOND_HEAD_AVAILABLE, HEADMODE_SINGLE, 1024},
	};
	for (const auto& c : cases) {
		// The virtual width starts at 1600, which no row expects, so the result must come from the
		// display width: 1024 for single and clone, 2 * 1024 = 2048 for dual and switch.
		display_mode mode = MakeMode(65000, 1024, 768, 1344, 806, 8, c.flags);
		mode.virtual_width = 1600;
		mode.virtual_height = 1200;
		CheckMode(&mode, OUTPUT_MONITOR, TV_HEAD_SECONDARY);
		EXPECT_EQ(mode.flags & HEADMODE_MASK, c.headMode) << std::hex << c.flags;
		EXPECT_EQ(mode.virtual_width, c.virtualWidth) << std::hex << c.flags;
		EXPECT_EQ(mode.virtual_height, 1200) << "the virtual height is left alone";
		EXPECT_EQ(mode.flags & SECOND_HEAD_AVAILABLE, c.flags & SECOND_HEAD_AVAILABLE);
	}
}

TEST(CheckMode, TVBitsFromOutputTypeAndHead)
{
	const uint32 kTVBits = TVSTD_MASK | TV_VIDEO_MODE | TV_ON_PRIMARY;
	// The TV head bit follows the head argument even on a monitor. Output type 7 names no output
	// and clears the TV bits as a monitor does.
	const struct {
		int32 outputType;
		int32 tvHead;
		uint32 before;
		uint32 after;
	} cases[] = {
		{OUTPUT_MONITOR, TV_HEAD_SECONDARY, kTVBits, 0},
		{OUTPUT_MONITOR, TV_HEAD_PRIMARY, 0, TV_ON_PRIMARY},
		{OUTPUT_DESKTOP_PAL, TV_HEAD_SECONDARY, TVSTD_NTSC | TV_VIDEO_MODE, TVSTD_PAL},
		{OUTPUT_DESKTOP_NTSC, TV_HEAD_PRIMARY, TVSTD_PAL, TVSTD_NTSC | TV_ON_PRIMARY},
		{OUTPUT_VIDEO_PAL, TV_HEAD_PRIMARY, TVSTD_NTSC,
			TVSTD_PAL | TV_VIDEO_MODE | TV_ON_PRIMARY},
		{OUTPUT_VIDEO_NTSC, TV_HEAD_SECONDARY, TV_ON_PRIMARY, TVSTD_NTSC | TV_VIDEO_MODE},
		{7, TV_HEAD_SECONDARY, kTVBits, 0},
	};
	for (const auto& c : cases) {
		for (uint32 untouched : {0u, uint32(TV_SUPPORTED), 0xffff003fu}) {
			display_mode mode = MakeMode(25175, 640, 480, 800, 525, 8, c.before | untouched);
			CheckMode(&mode, c.outputType, c.tvHead);
			EXPECT_EQ(mode.flags & kTVBits, c.after)
				<< "output " << c.outputType << " head " << c.tvHead;
			EXPECT_EQ(mode.flags & ~kTVBits, untouched & ~kTVBits)
				<< "TV_SUPPORTED and the bits without meaning keep their values";
		}
	}
}

TEST(CheckMode, LeavesTimingAndSpace)
{
	display_mode mode = MakeMode(94500, 1024, 768, 1376, 808, 5, SECOND_HEAD_AVAILABLE);
	mode.h_display_start = 3;
	mode.v_display_start = 4;
	display_mode expected = mode;
	// The virtual width already equals the display width, so the PAL bit is the one change left.
	expected.flags |= TVSTD_PAL;
	CheckMode(&mode, OUTPUT_DESKTOP_PAL, TV_HEAD_SECONDARY);
	EXPECT_TRUE(SameBytes(mode, expected));
}
