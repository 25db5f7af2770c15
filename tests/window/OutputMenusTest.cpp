/*
 * Checks how the Output and TV-head menus follow what the driver can do. A test scripts the
 * driver's answer to proposals, opens the window and reads which items are enabled or marked; some
 * then post an output or head choice and read the menus again. An output choice replaces the
 * contents of the mode menus and decides whether the TV-head menu is in the bar. AppliedPending
 * shows which flags the pending mode ends up with.
 */
#include "Cards.h"
#include "WindowHarness.h"

#include "modes/Probes.h"

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Names;

// One value per item in menu order; for Output that is Monitor, desktop PAL and NTSC, then video
// PAL and NTSC.
std::vector<bool>
Enabled(const std::vector<ItemSeen>& items)
{
	std::vector<bool> enabled;
	for (const ItemSeen& item : items)
		enabled.push_back(item.enabled);
	return enabled;
}

// A driver that answers the three Output probes as told, and every other proposal with
// TV_SUPPORTED.
std::function<status_t(display_mode*)>
ProbeAnswers(bool desktop, bool videoSecondary, bool videoPrimary)
{
	// Captures by copy, because the function is called long after these parameters are gone.
	return [=](display_mode* mode) {
		// A probe is recognised by its complete flags word, so one extra bit makes it an ordinary
		// proposal. A refusal is the missing TV_SUPPORTED flag; the status is B_OK either way.
		const bool answer = (mode->flags == DESKTOP_TV_PROBE && desktop)
			|| (mode->flags == VIDEO_TV_SECONDARY_PROBE && videoSecondary)
			|| (mode->flags == VIDEO_TV_PRIMARY_PROBE && videoPrimary)
			|| (mode->flags != DESKTOP_TV_PROBE && mode->flags != VIDEO_TV_SECONDARY_PROBE
				&& mode->flags != VIDEO_TV_PRIMARY_PROBE);
		if (answer)
			mode->flags |= TV_SUPPORTED;
		return status_t(B_OK);
	};
}

}	// namespace

TEST(OutputMenus, ProbesDisableWhatTheDriverCannotDo)
{
	// Either video probe is enough for both video items. The desktop probe alone enables nothing,
	// as the fourth row shows; the desktop items come on in the last row, where the video probes
	// succeed too. Monitor stays enabled throughout.
	const struct {
		bool desktop, videoSecondary, videoPrimary;
		std::vector<bool> enabled;
	} cases[] = {
		{false, false, false, {true, false, false, false, false}},
		{false, true, false, {true, false, false, true, true}},
		{false, false, true, {true, false, false, true, true}},
		{true, false, false, {true, false, false, false, false}},
		{true, true, true, {true, true, true, true, true}},
	};
	for (const auto& c : cases) {
		InFreshProcess([&c] {
			UseMonitorCard().propose = ProbeAnswers(c.desktop, c.videoSecondary,
				c.videoPrimary);
			OpenWindow open;
			EXPECT_EQ(Enabled(open.MenuBarItems("Output")), c.enabled);
		});
	}
}

TEST(OutputMenus, AnOutputTheDriverCannotDoFallsBackToTheMonitor)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard();
		// NTSC without TV_VIDEO_MODE is the desktop output, the one refused below. 640x480 is not
		// in the monitor list either, so the fallback cannot keep this mode.
		display.current = MakeMode(25175, 640, 480, 800, 525, 8, TVSTD_NTSC);
		display.propose = ProbeAnswers(false, true, true);
		OpenWindow open;
		EXPECT_EQ(Marked(open.MenuBarItems("Output")), "Monitor");
		EXPECT_EQ(open.MenuBarTitles(), (Names{"File", "Output"}));
		EXPECT_EQ(Marked(open.FieldItems("Resolution")), "1024x768")
			<< "the driver's first mode takes the place of the TV mode";
	});
}

TEST(OutputMenus, OutputChoiceRebuildsTheModeMenus)
{
	InFreshProcess([] {
		UseMonitorCard();
		OpenWindow open;
		open.Post('DPAL');
		EXPECT_EQ(Labels(open.FieldItems("Resolution")), (Names{"640x480", "800x600",
			"1024x768"}));
		EXPECT_EQ(Marked(open.FieldItems("Resolution")), "640x480");
		EXPECT_EQ(Marked(open.FieldItems("Refresh")), "59.9 Hz");
		EXPECT_EQ(Marked(open.FieldItems("Depth")), "32 Bits/Pixel");
		EXPECT_EQ(open.MenuBarTitles(), (Names{"File", "Output", "TV head"}));
		EXPECT_TRUE(open.RadioEnabled("Dual Head")) << "the driver gave the first entry a second head";

		open.Post('VNTC');
		EXPECT_EQ(Labels(open.FieldItems("Resolution")), (Names{"640x480", "720x480"}));
		// Comparing under both masks also shows that the PAL flag of the previous choice is gone.
		EXPECT_EQ(open.AppliedPending().flags & (TVSTD_MASK | TV_VIDEO_MODE),
			uint32(TVSTD_NTSC | TV_VIDEO_MODE));

		// Going back to the monitor must restore the driver's own list and take the TV-head menu
		// out again.
		open.Post('MONI');
		EXPECT_EQ(Labels(open.FieldItems("Resolution")), (Names{"1024x768", "800x600"}));
		EXPECT_EQ(open.MenuBarTitles(), (Names{"File", "Output"}));
		open.Post('DNTC');
		EXPECT_EQ(open.MenuBarTitles(), (Names{"File", "Output", "TV head"}))
			<< "the TV-head menu comes back as the last menu";
	});
}

TEST(OutputMenus, TVHeadFollowsTheDriverInSingleHeadMode)
{
	for (bool primary : {false, true}) {
		InFreshProcess([primary] {
			FakeDisplay& display = UseMonitorCard();
			display.current.flags = TVSTD_PAL | TV_ON_PRIMARY;
			// This driver can add TV_ON_PRIMARY but does not clear it. In the false case the flag
			// of the mode in force must therefore not survive, or the menu would show Primary.
			display.propose = [primary](display_mode* mode) {
				mode->flags |= TV_SUPPORTED;
				if (primary)
					mode->flags |= TV_ON_PRIMARY;
				return status_t(B_OK);
			};
			OpenWindow open;
			EXPECT_FALSE(open.MenuBarMenuEnabled("TV head"));
			EXPECT_EQ(Marked(open.MenuBarItems("TV head")), primary ? "Primary" : "Secondary");
			EXPECT_EQ((open.AppliedPending().flags & TV_ON_PRIMARY) != 0, primary);
		});
	}
}

TEST(OutputMenus, TVHeadInTwoHeadModes)
{
	for (bool keeps : {false, true}) {
		InFreshProcess([keeps] {
			FakeDisplay& display = UseMonitorCard(SECOND_HEAD_AVAILABLE | HEADMODE_DUAL);
			// Or-ing keeps the dual-head flags that UseMonitorCard put into the mode.
			display.current.flags |= TVSTD_PAL | TV_ON_PRIMARY;
			display.propose = [keeps](display_mode* mode) {
				mode->flags |= TV_SUPPORTED | SECOND_HEAD_AVAILABLE;
				// Clearing the flag is how the driver says that the TV cannot stay on the primary
				// head. The menu is then disabled and marks Secondary; if the flag is kept, the
				// user may choose.
				if (!keeps)
					mode->flags &= ~uint32(TV_ON_PRIMARY);
				return status_t(B_OK);
			};
			OpenWindow open;
			open.Post('DUAL');
			EXPECT_EQ(open.MenuBarMenuEnabled("TV head"), keeps);
			EXPECT_EQ(Marked(open.MenuBarItems("TV head")), keeps ? "Primary" : "Secondary");
		});
	}
}

TEST(OutputMenus, TVHeadChoiceOnlyRecordsTheHead)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard(SECOND_HEAD_AVAILABLE | HEADMODE_CLONE);
		display.current.flags |= TVSTD_PAL | TV_ON_PRIMARY;
		OpenWindow open;
		// Taken after opening, which makes proposals of its own, so that a difference could come
		// only from the head choice.
		const size_t proposals = display.Proposals().size();
		open.Post('SEC');
		EXPECT_EQ(display.Proposals().size(), proposals);
		EXPECT_TRUE(display.SetModes().empty());
		EXPECT_EQ(open.AppliedPending().flags & TV_ON_PRIMARY, 0u);
		open.Post('PRIM');
		EXPECT_NE(open.AppliedPending().flags & TV_ON_PRIMARY, 0u);
	});
}
