// The real binary with SIM_DISPLAY=desktop under Xvfb, each test once with openbox managing
// the windows and once with no window manager at all: the program's window is a real X
// window at its frame's place whose controls real clicks reach, it widens one pixel a step,
// its menus pop up under their titles and close as desktop menus do, its alerts are modal
// dialogs centred on the monitor that holds it (also after the user moved it to another
// one), the keyboard works as in the other displays, and closing it through the desktop ends
// the program with status 0.
#include "DesktopRun.h"

#include "render/LookColors.h"

#include <gtest/gtest.h>

#include <functional>

namespace xdesktop {

namespace {

using xwindow::Centre;
using xwindow::ContentFrame;
using xwindow::WindowNamed;

const char* const kTitle = "Bivisor Setup";
const char* const kAboutTitle = "Bivisor Setup Program";
// The widening adds one pixel a step until the second picture is in.
const int kWideningSteps = 138;

std::string
StartScript(const DesktopRun& run)
{
	return "wait\ndump " + testsupport::Quote(run.Path("start.json")) + "\n";
}


class DesktopTest : public ::testing::TestWithParam<bool> {
protected:
	void SetUp() override
	{
		std::string missing = DesktopRun::MissingTools();
		if (!missing.empty())
			GTEST_SKIP() << "the desktop tests need " << missing;
	}

	std::unique_ptr<DesktopRun> Run(DesktopSetup setup = {})
	{
		setup.windowManager = GetParam();
		return std::make_unique<DesktopRun>(setup);
	}
};


TEST_P(DesktopTest, ClicksReachTheControlsAndTheWindowWidensOnePixelAStep)
{
	auto run = Run();
	run->Start(StartScript(*run));
	json window = WindowNamed(run->WaitForDump("start.json"), kTitle);
	BRect content = ContentFrame(window);
	EXPECT_EQ(content.LeftTop(), BPoint(200, 200));
	EXPECT_EQ(run->X().ContentFrame(run->Window()), content)
		<< "the X window is the platform window's content area";

	run->Click(Centre(xwindow::VisibleViewFrame(window, "Dual Head")));
	float wide = content.Width() + 1 + kWideningSteps;
	ASSERT_TRUE(run->X().WaitUntil([&] {
		const std::vector<BPoint>& sizes = run->X().SizesOf(run->Window());
		return !sizes.empty() && sizes.back().x == wide;
	})) << "the X window did not widen by " << kWideningSteps << " pixels";

	std::vector<BRect> frames = TracedFrames(run->Trace(), kTitle);
	ASSERT_EQ(frames.size(), size_t(kWideningSteps + 1));
	for (size_t i = 1; i < frames.size(); i++) {
		EXPECT_EQ(frames[i].right, frames[i - 1].right + 1) << "step " << i;
		EXPECT_EQ(frames[i].LeftTop(), frames[0].LeftTop()) << "step " << i;
	}
	// Without a window manager the X server reports every size the window was given.
	if (!GetParam()) {
		EXPECT_EQ(run->X().SizesOf(run->Window()).size(), size_t(kWideningSteps));
	}
	EXPECT_EQ(run->X().ContentFrame(run->Window()), frames.back());

	EXPECT_EQ(run->CloseWindow(), 0);
}


TEST_P(DesktopTest, MenuPopsUpUnderItsTitleAndClosesOnEscapeOrAClickElsewhere)
{
	auto run = Run();
	run->Start(StartScript(*run));
	json window = WindowNamed(run->WaitForDump("start.json"), kTitle);
	BRect expected = xwindow::OpenMenuFrame(window, "File");
	BPoint title = Centre(xwindow::MenuTitleFrame(window, "File"));
	struct Case {
		const char* name;
		std::function<void()> close;
	};
	const Case cases[] = {
		{"Escape", [&] { run->Key("Escape"); }},
		{"a click elsewhere", [&] { run->Click(BPoint(1000, 900)); }},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		run->Click(title);
		ASSERT_TRUE(run->X().WaitUntil([&] { return run->X().PopUp() == expected; }))
			<< "the File menu did not pop up under its title";
		xwindow::Picture screen = run->Screen();
		const rgb_color face = BPrivate::kMenuFace;
		EXPECT_EQ(screen.At(int(expected.right) - 3, int(expected.bottom) - 3),
			uint32_t(face.red) << 16 | uint32_t(face.green) << 8 | face.blue)
			<< "the pop-up shows the menu";
		test.close();
		EXPECT_TRUE(run->X().WaitUntil([&] { return !run->X().PopUp(); }))
			<< "the menu stayed up";
	}
	EXPECT_EQ(run->CloseWindow(), 0);
}


// The window is moved to the right monitor first: the program must follow the move the X
// desktop made, and centre the alert where the window now is.
TEST_P(DesktopTest, AboutBoxIsAModalDialogCentredOnTheMonitorThatHoldsTheWindow)
{
	const BRect right(1280, 0, 2559, 1023);
	auto run = Run({false, "2560x1024x24", {BRect(0, 0, 1279, 1023), right}});
	run->Start(StartScript(*run));
	json window = WindowNamed(run->WaitForDump("start.json"), kTitle);

	run->MoveWindow(run->Window(), BPoint(1500, 300));
	BRect moved;
	ASSERT_TRUE(run->WaitForTrace([&](const std::vector<json>& trace) {
		moved = run->X().ContentFrame(run->Window());
		std::vector<BRect> frames = TracedFrames(trace, kTitle);
		return moved.left >= right.left && frames.back() == moved;
	})) << "the program did not follow the move to the right monitor";
	window["frame"] = {moved.left, moved.top, moved.right, moved.bottom};

	run->Click(Centre(xwindow::MenuTitleFrame(window, "File")));
	ASSERT_TRUE(run->X().WaitUntil([&] { return run->X().PopUp().has_value(); }));
	run->Click(Centre(xwindow::OpenMenuItemFrame(window, "File", "About")));
	xcb_window_t about = run->FindWindow(kAboutTitle);
	ASSERT_NE(about, xcb_window_t(0)) << "no About box came up";
	BRect frame = run->X().ContentFrame(about);
	float width = frame.Width() + 1;
	float height = frame.Height() + 1;
	EXPECT_EQ(frame.LeftTop(), BPoint(right.left + std::floor((right.Width() + 1 - width) / 2),
		std::floor((right.Height() + 1 - height) / 2)));
	EXPECT_TRUE(run->WaitForTrace([&](const std::vector<json>& trace) {
		std::vector<BRect> frames = TracedFrames(trace, kAboutTitle);
		return !frames.empty() && frames.back() == frame;
	})) << "the platform's About box is not where the X desktop shows it";
	EXPECT_EQ(run->X().Property(about, "WM_TRANSIENT_FOR"),
		std::vector<std::string>{std::to_string(run->Window())});
	EXPECT_EQ(run->X().Property(about, "_NET_WM_STATE"),
		std::vector<std::string>{"_NET_WM_STATE_MODAL"});
	EXPECT_EQ(run->X().Property(about, "_NET_WM_WINDOW_TYPE"),
		std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});

	// Enter presses the alert's button: the keyboard reaches the dialog that has the focus.
	run->Key("Return");
	EXPECT_TRUE(run->X().WaitUntil([&] { return !run->X().IsMapped(about); }))
		<< "the About box did not close";
	EXPECT_TRUE(run->X().WaitUntil([&] { return run->X().Focus() == run->Window(); }))
		<< "the keyboard did not come back to the program's window";
	EXPECT_EQ(run->CloseWindow(), 0);
}


// The keys of the desktop's keyboard as in the other displays: F10 opens the File menu at
// its first item, Enter chooses it, and Escape answers the About box it opened.
TEST_P(DesktopTest, F10OpensTheMenuAtItsFirstItemAndEscapeAnswersTheAlert)
{
	auto run = Run();
	run->Start(StartScript(*run));
	json window = WindowNamed(run->WaitForDump("start.json"), kTitle);
	ASSERT_TRUE(run->X().WaitUntil([&] { return run->X().Focus() == run->Window(); }))
		<< "the program's window did not get the keyboard";
	run->Key("F10");
	ASSERT_TRUE(run->X().WaitUntil([&] {
		return run->X().PopUp() == xwindow::OpenMenuFrame(window, "File");
	})) << "F10 did not open the File menu";
	run->Key("Return");
	xcb_window_t about = run->FindWindow(kAboutTitle);
	ASSERT_NE(about, xcb_window_t(0)) << "Enter did not choose About";
	ASSERT_TRUE(run->X().WaitUntil([&] { return run->X().Focus() == about; }))
		<< "the About box did not get the keyboard";
	run->Key("Escape");
	EXPECT_TRUE(run->X().WaitUntil([&] { return !run->X().IsMapped(about); }))
		<< "Escape did not answer the About box";
	EXPECT_EQ(run->CloseWindow(), 0);
}


// Five seconds of a test in which the window's thread sleeps: a click on Dual Head waits,
// the window turns busy a second later and shows the watch over it, and once the previous
// mode is back the click is handled (the window widens) and the pointer is plain again.
TEST_P(DesktopTest, AWindowThatLeavesInputWaitingShowsTheBusyPointerAndGetsItLater)
{
	auto run = Run();
	run->Start(StartScript(*run));
	json window = WindowNamed(run->WaitForDump("start.json"), kTitle);
	ASSERT_NE(run->X().CursorName(), "watch");
	run->Click(Centre(xwindow::VisibleViewFrame(window, "test button")));
	xcb_window_t alert = run->FindWindow("Test Screen");
	ASSERT_NE(alert, xcb_window_t(0)) << "no test alert came up";
	ASSERT_TRUE(run->X().WaitUntil([&] { return run->X().Focus() == alert; }));
	run->Key("Return");
	ASSERT_TRUE(run->WaitForTrace([](const std::vector<json>& trace) {
		return std::count_if(trace.begin(), trace.end(),
			[](const json& record) { return record.at("op") == "set_mode"; }) == 1;
	})) << "the tried mode was not set";
	run->Click(Centre(xwindow::VisibleViewFrame(window, "Dual Head")));

	EXPECT_TRUE(run->X().WaitUntil([&] { return run->X().CursorName() == "watch"; }))
		<< "no busy pointer over the window";
	EXPECT_TRUE(run->X().WaitUntil([&] { return run->X().CursorName() != "watch"; }))
		<< "the busy pointer stayed";
	float wide = ContentFrame(window).Width() + 1 + kWideningSteps;
	ASSERT_TRUE(run->X().WaitUntil([&] {
		const std::vector<BPoint>& sizes = run->X().SizesOf(run->Window());
		return !sizes.empty() && sizes.back().x == wide;
	})) << "the click made while the window was busy was lost";

	std::vector<std::string> events;
	for (const json& record : run->Trace()) {
		if (record.at("op") == "set_mode")
			events.push_back("set_mode");
		else if (record.at("op") == "busy" && record.at("window") == kTitle)
			events.push_back(record.at("busy") ? "busy" : "answers");
		else if (record.at("op") == "frame" && record.at("window") == kTitle
				&& (events.empty() || events.back() != "frame"))
			events.push_back("frame");
	}
	EXPECT_EQ(events, (std::vector<std::string>{"frame", "set_mode", "busy", "set_mode",
		"answers", "frame"}));
	EXPECT_EQ(run->CloseWindow(), 0);
}


INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopTest, ::testing::Bool(),
	[](const ::testing::TestParamInfo<bool>& info) {
		return info.param ? "Openbox" : "NoWindowManager";
	});

}	// namespace

}	// namespace xdesktop
