// The rules of the compositor cards as pure functions of what a compositor reports: the
// layout each head mode makes and how it reads back, with heads that are scaled, and the
// text that carries a layout to the guard.
#include "platform/card/OutputModes.h"
#include "platform/support/ModeArithmetic.h"
#include "platform/support/ModeFlags.h"

#include <GraphicsDefs.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace BPrivate;

namespace {

const OutputMode k1080{1920, 1080, 60000, true};
const OutputMode k768{1024, 768, 60000, false};

// Two monitors of one compositor, the second primary and both at scale 2, the first right of
// it (dual: 1920 pixels cover 960 logical ones), and a third head that is not the card's.
OutputScreen
ScaledScreen()
{
	OutputScreen screen;
	screen.heads = {{"DP-1", {k1080, k768}, false, {}}, {"DP-2", {k1080, k768}, false, {}},
		{"HDMI-1", {k768}, false, {}}};
	screen.layout.primary = "DP-2";
	OutputMode shown1080{1920, 1080, 60000, false};
	OutputMode shown768{1024, 768, 60000, false};
	screen.layout.heads = {{"DP-1", true, shown1080, 960, 0, 0, 2.0},
		{"DP-2", true, shown1080, 0, 0, 0, 2.0}, {"HDMI-1", true, shown768, 5000, 0, 0, 1.0}};
	return screen;
}


// A mode of that size in the given head mode, already passed through ProposeOutputMode, so callers
// start from one the screen accepts. A refusal is recorded as a failure of the calling test, but
// the mode is still returned.
display_mode
ModeOf(const OutputScreen& screen, uint32 headMode, const OutputMode& size)
{
	display_mode mode = {};
	mode.timing = TimingOfMode(size);
	mode.space = B_RGB32;
	// From kHeadModeDual on the desktop spans two heads side by side, so 1024 becomes 2048; below
	// it one picture's width is enough. This relies on the numeric order of the head mode
	// constants.
	mode.virtual_width = uint16(size.width * (headMode >= kHeadModeDual ? 2 : 1));
	mode.virtual_height = uint16(size.height);
	mode.flags = headMode | kSecondHeadAvailable;
	EXPECT_EQ(ProposeOutputMode(screen, &mode, nullptr, nullptr, nullptr), B_OK);
	return mode;
}

}	// namespace


TEST(OutputModes, EachHeadModePlacesTheHeadsInLogicalPixelsAndReadsBackAsItself)
{
	OutputScreen screen = ScaledScreen();
	std::string oddity;
	// The fixture itself must read as dual before anything is changed: the primary DP-2 is at 0,
	// and DP-1 begins at 960, where DP-2 ends.
	EXPECT_EQ(OutputCurrentMode(screen, &oddity).flags & kHeadModeMask, kHeadModeDual);
	EXPECT_EQ(oddity, "");

	struct Case {
		uint32 headMode;
		bool secondOn;
		int32 primaryX;
		int32 secondaryX;
	};
	// 1024 pixels at scale 2 cover 512 logical pixels.
	const Case cases[] = {
		{kHeadModeSingle, false, 0, 0},
		{kHeadModeClone, true, 0, 0},
		{kHeadModeDual, true, 0, 512},
		{kHeadModeSwitch, true, 512, 0},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.headMode);
		OutputLayout layout;
		std::string reason;
		display_mode mode = ModeOf(screen, test.headMode, k768);
		// Has to stop the test on failure, because the pointers taken next point into this layout
		// and are used without a null check.
		ASSERT_EQ(OutputLayoutForMode(screen, mode, &layout, &reason), B_OK) << reason;
		const OutputHeadState* primary = FindHeadState(layout, "DP-2");
		const OutputHeadState* secondary = FindHeadState(layout, "DP-1");
		EXPECT_EQ(primary->x, test.primaryX);
		EXPECT_EQ(primary->scale, 2.0);
		EXPECT_EQ(secondary->enabled, test.secondOn);
		// A head that is switched off shows nothing, so its position is left unchecked.
		if (test.secondOn) {
			EXPECT_EQ(secondary->x, test.secondaryX);
		}
		// The head that is not the card's must come through every head mode unchanged, position
		// and scale included.
		EXPECT_EQ(*FindHeadState(layout, "HDMI-1"), screen.layout.heads[2]);
		EXPECT_EQ(layout.primary, "DP-2");

		// Stands for the compositor after it has applied the layout. Reading the mode back from it
		// must give the head mode and timing that were asked for, with no oddity reported.
		OutputScreen after = screen;
		after.layout = layout;
		display_mode shown = OutputCurrentMode(after, &oddity);
		EXPECT_EQ(oddity, "");
		EXPECT_EQ(shown.flags & kHeadModeMask, test.headMode);
		EXPECT_EQ(memcmp(&shown.timing, &mode.timing, sizeof(display_timing)), 0);
	}
}


// The other head keeps its place in the layout for a mode; beside the heads, one right of
// them or below them keeps its distance from their right or bottom edge.
TEST(OutputModes, BesideTheHeadsAnotherHeadMovesAlongWithTheirRightOrBottomEdge)
{
	struct Case {
		const char* name;
		int32 x, y;				// HDMI-1 before
		uint32 headMode;
		const OutputMode& size;
		int32 movedX, movedY;
		const char* moved;
	};
	// The heads cover 1920 x 540 logical pixels before; 512 x 384 alone in 1024x768.
	const Case cases[] = {
		{"right, narrower", 5000, 0, kHeadModeSingle, k768, 3592, 0, "HDMI-1 moved to 3592,0"},
		{"below, lower", 100, 600, kHeadModeSingle, k768, 100, 444, "HDMI-1 moved to 100,444"},
		{"right, as wide as before", 5000, 0, kHeadModeDual, k1080, 5000, 0, ""},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		OutputScreen screen = ScaledScreen();
		FindHeadState(&screen.layout, "HDMI-1")->x = test.x;
		FindHeadState(&screen.layout, "HDMI-1")->y = test.y;
		display_mode mode = ModeOf(screen, test.headMode, test.size);
		OutputLayout kept;
		OutputLayout beside;
		std::string reason;
		std::string moved;
		ASSERT_EQ(OutputLayoutForMode(screen, mode, &kept, &reason), B_OK) << reason;
		ASSERT_EQ(OutputLayoutBesideHeads(screen, mode, &beside, &reason, &moved), B_OK);
		EXPECT_EQ(*FindHeadState(kept, "HDMI-1"), *FindHeadState(screen.layout, "HDMI-1"));
		const OutputHeadState* other = FindHeadState(beside, "HDMI-1");
		EXPECT_EQ(other->x, test.movedX);
		EXPECT_EQ(other->y, test.movedY);
		EXPECT_EQ(moved, test.moved);
		EXPECT_EQ(*FindHeadState(beside, "DP-2"), *FindHeadState(kept, "DP-2"));
	}
}


TEST(OutputModes, WhatTheCompositorCannotShowIsRefusedWithItsReason)
{
	OutputScreen screen = ScaledScreen();
	display_mode mode = ModeOf(screen, kHeadModeDual, k768);
	struct Case {
		const char* what;
		void (*change)(display_mode*);
		const char* reason;
	};
	// Each change breaks one thing in a mode that was accepted before, so the reason can only come
	// from that change.
	const Case cases[] = {
		{"depth", [](display_mode* m) { m->space = B_RGB16; }, "depth is fixed at 32 bits"},
		{"size", [](display_mode* m) { m->timing.h_display = 1000; }, "no mode of 1000x768"},
		{"TV", [](display_mode* m) { m->flags |= kTvStandardPal; }, "no TV output"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		display_mode asked = mode;
		test.change(&asked);
		std::string reason;
		EXPECT_EQ(ProposeOutputMode(screen, &asked, nullptr, nullptr, &reason), B_ERROR);
		EXPECT_NE(reason.find(test.reason), std::string::npos) << reason;
		// Even a refused proposal writes its answer into the mode, and that answer must not claim
		// a TV output.
		EXPECT_EQ(asked.flags & kTvSupported, 0u);
	}
}


TEST(OutputModes, AHeadWithoutModesIsOfferedCommonSizesAndTheOneItShows)
{
	OutputScreen screen;
	screen.heads = {{"HEADLESS-1", {}, true, {}}};
	screen.layout.heads = {{"HEADLESS-1", true, {1234, 567, 60000, false}, 0, 0, 0, 1.0}};
	std::vector<OutputMode> offered = OfferedModes(screen, screen.heads[0]);
	ASSERT_FALSE(offered.empty());
	EXPECT_EQ(offered.front(), (OutputMode{1234, 567, 60000, false}));
	EXPECT_NE(std::find(offered.begin(), offered.end(), OutputMode{1024, 768, 60000, false}),
		offered.end());
	std::string oddity;
	EXPECT_EQ(OutputCurrentMode(screen, &oddity).timing.h_display, 1234);
}


// A compositor lists its modes in its own order, the one in force first (headless sway:
// 1280x720 above 640x480); the menus list them smallest first, the preferred rate leading.
TEST(OutputModes, ModesAreListedSmallestFirstWhateverTheCompositorsOrder)
{
	OutputScreen screen;
	const std::vector<OutputMode> modes = {{1280, 720, 60000, false}, {1024, 768, 75000, false},
		{1024, 768, 70000, true}, {640, 480, 60000, false}};
	screen.heads = {{"DP-1", modes, false, {}}, {"DP-2", {{1280, 720, 60000, false}}, false, {}}};
	screen.layout.heads = {{"DP-1", true, modes[0], 0, 0, 0, 1.0}};
	struct Row {
		uint16 width;
		int hz;
		uint16 virtualWidth;
	};
	const Row expected[] = {{640, 60, 640}, {1024, 70, 1024}, {1024, 75, 1024},
		{1280, 60, 1280}, {1280, 60, 2560}};
	std::vector<display_mode> listed = OutputModeList(screen);
	ASSERT_EQ(listed.size(), std::size(expected));
	for (size_t i = 0; i < listed.size(); i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(listed[i].timing.h_display, expected[i].width);
		EXPECT_EQ(std::lround(RefreshRate(listed[i].timing)), expected[i].hz);
		EXPECT_EQ(listed[i].virtual_width, expected[i].virtualWidth);
	}
}


// A compositor that tells only the size a head covers: its scale is found again, whether
// the compositor rounded the size down or to the nearest, turned or not.
TEST(OutputModes, AScaleIsFoundAgainFromTheSizeTheHeadCovers)
{
	struct Case {
		OutputMode mode;
		int32 transform;
		int32 logicalWidth;
		int32 logicalHeight;
		double scale;
	};
	const OutputMode k720{1280, 720, 60000, false};
	const OutputMode k1366{1366, 768, 60000, false};
	const Case cases[] = {
		{k720, 0, 1280, 720, 1.0},
		{k720, 0, 1024, 576, 1.25},
		{k720, 0, 853, 480, 1.5},
		{k1366, 0, 910, 512, 1.5},		// 910.67 rounded down
		{k1366, 0, 911, 512, 1.5},		// and to the nearest
		{k720, 0, 731, 411, 1.75},
		{k720, 0, 512, 288, 2.5},
		{k720, 1, 576, 1024, 1.25},		// turned a quarter: the sides change places
		{k720, 0, 0, 0, 0.0},			// not told
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(std::to_string(test.logicalWidth) + "x" + std::to_string(test.logicalHeight));
		EXPECT_EQ(ScaleOfLogicalSize(test.mode, test.transform, test.logicalWidth,
			test.logicalHeight), test.scale);
	}
}


TEST(OutputLayoutText, ALayoutCrossesAsOneLineAndBadTextIsRefused)
{
	OutputLayout layout = ScaledScreen().layout;
	layout.heads[0].enabled = false;
	layout.heads[1].scale = 1.25;
	layout.heads[1].y = -30;
	layout.heads[0].tvStandard = "NTSC-M";
	layout.heads[2].tvStandard = "pal";
	std::string text = OutputLayoutText(layout);
	EXPECT_EQ(text.find('\n'), std::string::npos);
	OutputLayout read;
	ASSERT_TRUE(ParseOutputLayoutText(text, &read)) << text;
	EXPECT_EQ(read, layout);
	layout.width = 6024;
	layout.height = 1080;
	ASSERT_TRUE(ParseOutputLayoutText(OutputLayoutText(layout), &read));
	EXPECT_EQ(read, layout);

	for (const char* bad : {"", "DP-1 on", "- 0x768;DP-1 off", "- 1024x;DP-1 off",
			"- 1024x768 more;DP-1 off", "-;DP-1 off tv=", "-;DP-1 off PAL",
			"-;DP-1 on 1024x768@60000+0+0 0 1 tv=PAL extra", "-;DP-1 on 1024x768@60000+0+0", "-;DP-1 maybe",
			"-;DP-1 on 1024x768@60000+0+0 0 1 extra;", "-;DP-1 on 1024x768+0+0 0 1",
			"a b;DP-1 off"}) {
		SCOPED_TRACE(bad);
		OutputLayout untouched = layout;
		EXPECT_FALSE(ParseOutputLayoutText(bad, &untouched));
		EXPECT_EQ(untouched, layout);
	}
}
