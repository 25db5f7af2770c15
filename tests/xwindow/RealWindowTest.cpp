// The real binary in a real window under Xvfb, driven by real X input: the window is where
// the simulated screen puts it, a click on a radio button widens it step by step, and a menu
// chosen with clicks changes the menu bar, as the dumps, the trace and the X screen show.
#include "RealWindow.h"

#include "render/Look.h"
#include "render/LookColors.h"
#include "server/DisplayServer.h"
#include "server/ScreenComposer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace xwindow {

namespace {

const char* const kTitle = "Bivisor Setup";
const float kBorder = float(BPrivate::kBorderSize);

uint32_t
Colour(rgb_color colour)
{
	return Rgb(colour.red, colour.green, colour.blue);
}


std::vector<std::string>
MenuLabels(const json& window)
{
	std::vector<std::string> labels;
	for (const json& menu : window.at("menus"))
		labels.push_back(menu.at("label"));
	return labels;
}


bool
IsMarked(const json& window, const std::string& title, const std::string& label)
{
	for (const json& menu : window.at("menus")) {
		for (const json& item : menu.at("items")) {
			if (menu.at("label") == title && item.value("label", "") == label)
				return item.value("marked", false);
		}
	}
	return false;
}


// Whether a label is drawn in the rect: some pixel well darker than any face of the bar.
// A disabled title is gray, not black, so the test does not ask for the label colour.
bool
HasText(const RealWindow& run, const Picture& picture, BRect rect)
{
	for (float y = rect.top; y <= rect.bottom; y++) {
		for (float x = rect.left; x <= rect.right; x++) {
			uint32_t pixel = run.At(picture, BPoint(x, y));
			if (pixel <= 0xFFFFFF && (pixel >> 16) < 180 && (pixel >> 8 & 0xFF) < 180
				&& (pixel & 0xFF) < 180)
				return true;
		}
	}
	return false;
}


class RealWindowTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		std::string missing = XServer::MissingTools();
		if (!missing.empty())
			GTEST_SKIP() << "the real-window tests need " << missing;
		fRun = std::make_unique<RealWindow>();
	}

	// A script that dumps the state once the window is idle, and then waits for the alert
	// that a later step of the test brings up with a click.
	std::string StartScript(bool thenAlert = false)
	{
		std::string script = "wait\ndump " + Quote(fRun->Path("start.json")) + "\n";
		if (thenAlert)
			script += "alert \"OOPS\"\nwait\ndump " + Quote(fRun->Path("end.json")) + "\n";
		return script;
	}

	std::unique_ptr<RealWindow> fRun;
};


TEST_F(RealWindowTest, ShowsTheScreenAtScaleOneWithTheTabAboveTheContent)
{
	fRun->Start(StartScript());
	json start = fRun->WaitForDump("start.json");
	json window = WindowNamed(start, kTitle);
	BRect content = ContentFrame(window);
	BRect tab = BPrivate::WindowTabFrame(content, kTitle);
	float middle = std::floor((tab.top + tab.bottom) / 2);
	uint32_t yellow = Colour(BPrivate::kTabActive);

	Picture screen = fRun->Screen();
	EXPECT_EQ(fRun->At(screen, BPoint(tab.left + 3, middle)), yellow);
	EXPECT_EQ(fRun->At(screen, BPoint(tab.right - 4, middle)), yellow);
	EXPECT_NE(fRun->At(screen, BPoint(tab.left - 1, middle)), yellow);
	EXPECT_NE(fRun->At(screen, BPoint(tab.right + 1, middle)), yellow);
	EXPECT_NE(fRun->At(screen, BPoint(tab.left + 3, tab.top - 1)), yellow);

	// The simulated screen fits the X screen, so the window shows it pixel for pixel.
	const json& mode = start.at("workspaces").at(start.at("workspace").get<size_t>()).at("mode");
	EXPECT_EQ(fRun->WindowGeometry().width, mode.at("virtual_width").get<int>());
	EXPECT_EQ(fRun->WindowGeometry().height, mode.at("virtual_height").get<int>());

	EXPECT_EQ(fRun->CloseWindow(content, kTitle), 0);
}


TEST_F(RealWindowTest, ClickOnDualHeadWidensTheWindowStepByStep)
{
	json widened = WindowNamed(fRun->HeadlessDump(
		"wait\nclick \"Dual Head\"\nwait\ndump " + Quote(fRun->Path("widened.json")) + "\n",
		"widened.json"), kTitle);
	fRun->Start(StartScript());
	json window = WindowNamed(fRun->WaitForDump("start.json"), kTitle);
	BRect before = ContentFrame(window);
	BRect after = ContentFrame(widened);
	ASSERT_GT(after.right, before.right);

	fRun->Click(Centre(VisibleViewFrame(window, "Dual Head")));
	ASSERT_TRUE(fRun->WaitForTrace([&](const std::vector<json>& trace) {
		return !trace.empty() && trace.back().value("op", "") == "frame"
			&& trace.back().at("frame") == widened.at("frame");
	})) << "the window did not reach the width of the headless run";

	float last = before.right;
	for (const json& record : fRun->Trace()) {
		if (record.value("op", "") != "frame" || record.at("frame") == window.at("frame"))
			continue;
		float right = record.at("frame").at(2);
		EXPECT_GT(right, last) << "every step widens the window";
		EXPECT_EQ(record.at("frame").at(0), window.at("frame").at(0));
		last = right;
	}

	// The trace tells of a frame when the window takes it; the screen shows it a moment later.
	float middle = std::floor((after.top + after.bottom) / 2);
	float outside = after.right + kBorder + 2;
	auto desktop = [&](const Picture& screen) {
		return fRun->At(screen, BPoint(outside, after.bottom + 40));
	};
	EXPECT_TRUE(fRun->WaitForScreen([&](const Picture& screen) {
		return fRun->At(screen, BPoint(after.right - 1, middle)) != desktop(screen)
			&& fRun->At(screen, BPoint(outside, middle)) == desktop(screen);
	})) << "the screen does not show the window at its new width";
	Picture screen = fRun->Screen();
	EXPECT_NE(fRun->At(screen, BPoint(before.right + kBorder + 2, middle)), desktop(screen))
		<< "the window's new part covers what was desktop";

	EXPECT_EQ(fRun->CloseWindow(after, kTitle), 0);
}


TEST_F(RealWindowTest, OutputMenuChosenWithClicksAddsTheTvHeadMenu)
{
	json chosen = WindowNamed(fRun->HeadlessDump("wait\nmenu \"Output\" \"Desktop TV (PAL)\"\n"
		"wait\ndump " + Quote(fRun->Path("chosen.json")) + "\n", "chosen.json"), kTitle);
	fRun->Start(StartScript(true));
	json window = WindowNamed(fRun->WaitForDump("start.json"), kTitle);
	BRect content = ContentFrame(window);
	BRect menu = OpenMenuFrame(window, "Output");
	BRect tvTitle = MenuTitleFrame(chosen, "TV head");
	uint32_t face = Colour(BPrivate::kMenuFace);
	auto menuShown = [&](const Picture& screen) {
		return fRun->At(screen, BPoint(menu.right - 3, menu.top + 3)) == face
			&& fRun->At(screen, BPoint(menu.right - 3, menu.bottom - 3)) == face;
	};
	ASSERT_FALSE(HasText(*fRun, fRun->Screen(), tvTitle));

	fRun->Click(Centre(MenuTitleFrame(window, "Output")));
	ASSERT_TRUE(fRun->WaitForScreen(menuShown)) << "the Output menu did not open";
	fRun->Click(Centre(OpenMenuItemFrame(window, "Output", "Desktop TV (PAL)")));
	ASSERT_TRUE(fRun->WaitForScreen([&](const Picture& screen) {
		return HasText(*fRun, screen, tvTitle);
	})) << "no TV head title came up in the bar";

	// The test button's question is the script's cue to dump the state after the choice.
	fRun->Click(Centre(VisibleViewFrame(window, "test button")));
	json end = WindowNamed(fRun->WaitForDump("end.json"), kTitle);
	std::vector<std::string> labels = MenuLabels(end);
	EXPECT_NE(std::find(labels.begin(), labels.end(), "TV head"), labels.end());
	EXPECT_TRUE(IsMarked(end, "Output", "Desktop TV (PAL)"));

	// The alert leaves the screen on its own thread; the window's tab turns active again once
	// the host window shows the next frame, so the picture is waited for, not taken at once.
	BRect tab = BPrivate::WindowTabFrame(content, kTitle);
	BPoint tabPoint(tab.right - 4, std::floor((tab.top + tab.bottom) / 2));
	ASSERT_TRUE(fRun->WaitForScreen([&](const Picture& shown) {
		return fRun->At(shown, tabPoint) == Colour(BPrivate::kTabActive);
	})) << "the window is active again after the alert";
	Picture screen = fRun->Screen();
	EXPECT_FALSE(menuShown(screen)) << "the menu closed once its item was chosen";
	EXPECT_TRUE(HasText(*fRun, screen, tvTitle));

	EXPECT_EQ(fRun->CloseWindow(ContentFrame(end), kTitle), 0);
}

// A dual 1024 x 768 mode is 2056 pixels wide on an X screen of 1280: the host window takes
// the screen's width, moves back onto it, and shows the heads pixel for pixel (the gap between
// them exactly 8 pixels wide); the pointer at its right edge scrolls the second head into view.
TEST_F(RealWindowTest, ATwoHeadModeWiderThanTheHostScreenShowsAtFullSizeAndFollowsThePointer)
{
	fRun->Start("wait\nclick \"Dual Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\ndump "
		+ Quote(fRun->Path("dual.json")) + "\n");
	fRun->WaitForDump("dual.json");
	const uint32_t gap = 0x303030;
	const int32_t gapLeft = 1024;
	int middle = fRun->WindowGeometry().y + 400;
	auto gapAt = [&](const Picture& screen, int left) {
		return screen.At(left - 1, middle) != gap && screen.At(left, middle) == gap
			&& screen.At(left + BPrivate::kHeadGap - 1, middle) == gap
			&& screen.At(left + BPrivate::kHeadGap, middle) != gap;
	};
	ASSERT_TRUE(fRun->WaitForScreen([&](const Picture& screen) {
		return gapAt(screen, gapLeft);
	})) << "the host window does not show the two heads from the left at full size";
	Geometry geometry = fRun->CurrentGeometry();
	EXPECT_EQ(geometry.x, 0);
	EXPECT_EQ(geometry.width, 1280);
	EXPECT_EQ(geometry.height, 768);

	fRun->MovePointer(1279, middle);
	EXPECT_TRUE(fRun->WaitForScreen([&](const Picture& screen) {
		return gapAt(screen, gapLeft - (2056 - 1280));
	})) << "the view did not scroll to the second head's right edge";
}

}	// namespace

}	// namespace xwindow
