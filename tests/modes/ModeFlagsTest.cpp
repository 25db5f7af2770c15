/*
 * Checks that the TV bits of a mode's flags decode to an output type and a TV head, and that
 * encoding an output type gives bits that decode back to it.
 */
#include "modes/ModeFlags.h"

#include <gtest/gtest.h>

TEST(ModeFlags, DecodeOutputTypeAndTVHead)
{
	// The video bit counts only beside a TV standard, and all standard bits at once read as a
	// monitor. The head bit is decoded on its own, whatever the output.
	const struct {
		uint32 flags;
		int32 outputType;
		int32 tvHead;
	} cases[] = {
		{0, OUTPUT_MONITOR, TV_HEAD_SECONDARY},
		{TV_VIDEO_MODE, OUTPUT_MONITOR, TV_HEAD_SECONDARY},
		{TV_ON_PRIMARY, OUTPUT_MONITOR, TV_HEAD_PRIMARY},
		{TVSTD_PAL, OUTPUT_DESKTOP_PAL, TV_HEAD_SECONDARY},
		{TVSTD_PAL | TV_VIDEO_MODE, OUTPUT_VIDEO_PAL, TV_HEAD_SECONDARY},
		{TVSTD_NTSC, OUTPUT_DESKTOP_NTSC, TV_HEAD_SECONDARY},
		{TVSTD_NTSC | TV_VIDEO_MODE | TV_ON_PRIMARY, OUTPUT_VIDEO_NTSC, TV_HEAD_PRIMARY},
		{TVSTD_MASK, OUTPUT_MONITOR, TV_HEAD_SECONDARY},
		{TVSTD_MASK | TV_VIDEO_MODE | TV_ON_PRIMARY, OUTPUT_MONITOR, TV_HEAD_PRIMARY},
		{0xffffffff & ~uint32(TVSTD_MASK | TV_ON_PRIMARY), OUTPUT_MONITOR, TV_HEAD_SECONDARY},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(DecodeOutputType(c.flags), c.outputType) << std::hex << c.flags;
		EXPECT_EQ(DecodeTVHead(c.flags), c.tvHead) << std::hex << c.flags;
	}
}

TEST(ModeFlags, OutputTVBitsEncodeWhatDecodeReads)
{
	// The loop relies on the output types being consecutive numbers.
	for (int32 type = OUTPUT_MONITOR; type <= OUTPUT_VIDEO_NTSC; type++)
		EXPECT_EQ(DecodeOutputType(OutputTVBits(type)), type);
	EXPECT_EQ(OutputTVBits(-1), 0u);
	EXPECT_EQ(OutputTVBits(5), 0u);
}
