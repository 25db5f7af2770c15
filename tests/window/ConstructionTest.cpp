/*
 * Opens the window against a scripted driver and checks the state it starts in: view tree, frames,
 * menus, marked items and alerts. A case sets the driver's answers on the fake display first and
 * constructs OpenWindow after that, because the window reads those answers while it is being
 * built. The tables pair a driver setting with what the window should show for it, and each case
 * has its own InFreshProcess call, so it repeats its setup inside the lambda.
 */
#include "Cards.h"
#include "WindowHarness.h"

#include "modes/TimingTables.h"
#include "window/BivisorWindow.h"

#include <AppDefs.h>
#include <InterfaceDefs.h>

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Names;

const uint32 kFollowLeftTop = 0x1212;

}	// namespace

TEST(Construction, LayoutOfTheWindow)
{
	InFreshProcess([] {
		UseMonitorCard();
		OpenWindow open;
		// BRect measures width as right minus left, so the window is 654 - 200 = 454 wide and 340
		// - 200 = 140 high.
		EXPECT_EQ(open.Frame(), BRect(200, 200, 654, 340));
		EXPECT_EQ(TheDisplay().LastState().title, "Bivisor Setup");
		EXPECT_EQ(open.ChildNames(),
			(Names{"Main MenuBar", "config view", "rightView", "activate view"}));
		EXPECT_EQ(open.ChildNames("config view"), (Names{"Single Head", "Clone Head",
			"Dual Head", "Switch Head", "Resolution", "Refresh", "Depth"}));
		EXPECT_EQ(open.ChildNames("activate view"),
			(Names{"test button", "use button", "save button"}));
		// The mode in force carries no head flags, so the panel is narrow and one combined picture
		// stands for the screen.
		EXPECT_FALSE(open.HasView("leftView"));
		EXPECT_EQ(open.Picture("rightView"), "combined6.jpg");

		// Frames are in the parent's coordinates: the test button at (25, 10) in the activate view
		// at (139, 100) lies at (164, 110) in the window. The radio buttons start at 3, 21, 39 and
		// 57 and are 17 px high, so neighbouring rows do not overlap.
		const struct {
			const char* name;
			BRect frame;
			uint32 resizingMode;
			uint32 flags;
		} views[] = {
			{"config view", BRect(138, 20, 455, 100), kFollowLeftTop, 0x22000000},
			{"rightView", BRect(0, 20, 139, 145), kFollowLeftTop, 0x22000000},
			{"activate view", BRect(139, 100, 456, 145), kFollowLeftTop, 0x22000000},
			{"test button", BRect(25, 10, 100, 30), kFollowLeftTop, 0xa2000000},
			{"use button", BRect(120, 10, 195, 30), kFollowLeftTop, 0xa2000000},
			{"save button", BRect(215, 10, 290, 30), kFollowLeftTop, 0xa2000000},
			// Asked for 6 px high; the platform grows a radio button to the height its circle
			// and label need, keeping its top.
			{"Single Head", BRect(200, 3, 330, 20), kFollowLeftTop, 0x22000000},
			{"Clone Head", BRect(200, 21, 330, 38), kFollowLeftTop, 0x22000000},
			{"Dual Head", BRect(200, 39, 330, 56), kFollowLeftTop, 0x22000000},
			{"Switch Head", BRect(200, 57, 330, 74), kFollowLeftTop, 0x22000000},
		};
		for (const auto& view : views) {
			EXPECT_EQ(open.ViewFrame(view.name), view.frame) << view.name;
			EXPECT_EQ(open.ResizingMode(view.name), view.resizingMode) << view.name;
			EXPECT_EQ(open.ViewFlags(view.name), view.flags) << view.name;
		}
		EXPECT_EQ(open.ResizingMode("Main MenuBar"), 0x1214u);
		EXPECT_EQ(open.ResizingMode("Resolution"), 0x1212u);
		EXPECT_EQ(open.ResizingMode("Depth"), 0x0202u);
		EXPECT_EQ(open.ViewFlags("Refresh"), uint32(B_WILL_DRAW));
	});
}

TEST(Construction, MenuBarAndFileMenu)
{
	InFreshProcess([] {
		UseMonitorCard();
		OpenWindow open;
		EXPECT_EQ(open.MenuBarTitles(), (Names{"File", "Output"}))
			<< "the TV-head menu leaves the bar with the monitor output";
		const std::vector<ItemSeen> file = open.MenuBarItems("File");
		EXPECT_EQ(Labels(file), (Names{"About", "-", "Close"}));
		// Ends the case if the count is off, since the lines below index up to file[2].
		ASSERT_EQ(file.size(), 3u);
		EXPECT_EQ(file[0].code, 0x41425554u);
		EXPECT_EQ(file[2].code, uint32(B_QUIT_REQUESTED));
		EXPECT_EQ(Labels(open.MenuBarItems("Output")), (Names{"Monitor", "Desktop TV (PAL)",
			"Desktop TV (NTSC)", "Video TV (PAL)", "Video TV (NTSC)"}));
	});
	InFreshProcess([] {
		// The returned reference is the display itself, so the standard goes into the mode in
		// force after that was copied from the list; the list entries stay without TV flags.
		UseMonitorCard().current.flags = TVSTD_PAL;
		OpenWindow open;
		EXPECT_EQ(open.MenuBarTitles(), (Names{"File", "Output", "TV head"}));
		EXPECT_EQ(Labels(open.MenuBarItems("TV head")), (Names{"Primary", "Secondary"}));
	});
}

TEST(Construction, OutputAndTVHeadDecodedFromTheModeInForce)
{
	// A single TV standard makes a TV output. The first two rows show that the whole standard
	// mask, or no standard, reads as the monitor even with TV_VIDEO_MODE set. With one standard,
	// TV_VIDEO_MODE selects video over desktop and TV_ON_PRIMARY selects the head.
	const struct {
		const display_mode& timing;		// a timing of the output's own list
		uint32 flags;
		const char* output;
		const char* tvHead;		// "" when the TV-head menu is not in the bar
	} cases[] = {
		{dt_mode_list[12], TVSTD_MASK | TV_VIDEO_MODE, "Monitor", ""},
		{dt_mode_list[12], TV_VIDEO_MODE | TV_ON_PRIMARY, "Monitor", ""},
		{vtp_mode_list[0], TVSTD_PAL | TV_VIDEO_MODE | TV_ON_PRIMARY, "Video TV (PAL)",
			"Primary"},
		{vtp_mode_list[1], TVSTD_PAL | TV_VIDEO_MODE, "Video TV (PAL)", "Secondary"},
		{dt_mode_list[12], TVSTD_NTSC | TV_ON_PRIMARY, "Desktop TV (NTSC)", "Primary"},
		{dt_mode_list[0], TVSTD_PAL, "Desktop TV (PAL)", "Secondary"},
		{vtn_mode_list[2], TVSTD_NTSC | TV_VIDEO_MODE | TV_ON_PRIMARY, "Video TV (NTSC)",
			"Primary"},
	};
	for (const auto& c : cases) {
		InFreshProcess([&c] {
			// A clone mode whose driver keeps the TV where it is asked to be, so that the
			// TV-head menu shows the head as decoded.
			FakeDisplay& display = UseMonitorCard();
			// This replaces the whole mode, so the space and the flags have to be set after it.
			display.current = c.timing;
			display.current.space = 8;
			display.current.flags = SECOND_HEAD_AVAILABLE | HEADMODE_CLONE | c.flags;
			OpenWindow open;
			EXPECT_EQ(Marked(open.MenuBarItems("Output")), c.output) << std::hex << c.flags;
			EXPECT_EQ(Marked(open.MenuBarItems("TV head")), c.tvHead) << std::hex << c.flags;
		});
	}
}

TEST(Construction, ArraysHoldTheWholeDriverList)
{
	for (uint32 count : {0u, 1u, 64u, 65u, 300u}) {
		InFreshProcess([count] {
			FakeDisplay& display = TheDisplay();
			display.Reset();
			// The widths run from 640 up to 939 for 300 modes, so no two modes share a resolution
			// label and the menu gets one item per mode.
			for (uint32 i = 0; i < count; i++)
				display.modes.push_back(MakeMode(65000, uint16(640 + i), 480, 1344, 806));
			// Set outside the loop so that the empty list has a mode in force too.
			display.current = MakeMode(65000, 640, 480, 1344, 806);
			OpenWindow open;
			const std::vector<ItemSeen> items = open.FieldItems("Resolution");
			ASSERT_EQ(items.size(), count);
			// For i = 299 the ordinal byte is 299 & 0xff = 43, which makes the code 0x2b00012b;
			// the index in the low bits stays whole.
			for (uint32 i = 0; i < count; i++)
				EXPECT_EQ(items[i].code, i | ((i & 0xff) << 24)) << "an 8-bit ordinal wraps";
		});
	}
}

TEST(Construction, UnusableScreen)
{
	// A screen without information, and one whose mode in force cannot be read, end the
	// program with the same alert; the window is left without views.
	const std::function<void(FakeDisplay&)> faults[] = {
		[](FakeDisplay& display) { display.valid = false; },
		[](FakeDisplay& display) { display.getModeStatus = B_ERROR; },
	};
	for (const auto& fault : faults) {
		InFreshProcess([&fault] {
			FakeDisplay& display = UseMonitorCard();
			// Applied after UseMonitorCard, whose Reset would put the good answers back.
			fault(display);
			// Queued before the window is built, because the alert appears during construction and
			// one that finds no queued label is not pressed.
			display.PressInAlerts({"Quit"});
			OpenWindow open;
			EXPECT_TRUE(open.ChildNames().empty());
			const std::vector<AlertSeen> alerts = display.Alerts();
			ASSERT_EQ(alerts.size(), 1u);
			EXPECT_EQ(alerts[0].title, "Invalid Screen");
			EXPECT_EQ(alerts[0].text, "Failed to get screen information");
			EXPECT_EQ(alerts[0].buttons, (Names{"Quit"}));
			EXPECT_EQ(alerts[0].type, 3);
		});
	}
}

TEST(Construction, FailingModeListIsAnEmptyList)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard();
		// The fake still fills in its four modes beside this error, so the empty menus show that
		// the window goes by the status and not by the list's contents.
		display.modeListStatus = B_ERROR;
		OpenWindow open;
		EXPECT_TRUE(display.Alerts().empty());
		for (const char* field : {"Resolution", "Refresh", "Depth"})
			EXPECT_TRUE(open.FieldItems(field).empty()) << field;
		EXPECT_EQ(open.FieldShown("Resolution"), "1024x768")
			<< "an empty menu field shows the pending mode's label as its name";
	});
}
