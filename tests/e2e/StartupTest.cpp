// The window as it opens and closes, seen only through the dump, the trace and the exit status.
#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace e2e;

namespace {

const std::string kTitle = "Bivisor Setup";


// Keeps the order of the dump, so the comparisons below fail on a reordered view as well as on a
// missing or extra one.
std::vector<std::string>
ChildNames(const json& views)
{
	std::vector<std::string> names;
	for (const json& view : views)
		names.push_back(view.at("name"));
	return names;
}


// The sync pulses sit at fixed distances from the visible size, so the totals the caller gives
// must lie beyond them: width 640 has its sync from 656 to 688 within a total of 800, and height
// 480 from 483 to 486 within 525.
json
Mode(unsigned width, unsigned height, unsigned clock, unsigned hTotal, unsigned vTotal,
	unsigned space = 8, unsigned flags = 0)
{
	return json{{"pixel_clock", clock}, {"h_display", width}, {"h_sync_start", width + 16},
		{"h_sync_end", width + 48}, {"h_total", hTotal}, {"v_display", height},
		{"v_sync_start", height + 3}, {"v_sync_end", height + 6}, {"v_total", vTotal},
		{"timing_flags", 0}, {"space", space}, {"virtual_width", width},
		{"virtual_height", height}, {"h_display_start", 0}, {"v_display_start", 0},
		{"flags", flags}};
}

}	// namespace


TEST(Startup, OpensAtItsPlaceWithItsViewsInOrder)
{
	Session session;
	RunResult run = session.Run("wait\ndump \"open.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json dump = session.Dump("open.json");
	const json* window = FindWindow(dump, kTitle);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->at("kind"), "window");
	EXPECT_TRUE(window->at("visible").get<bool>());
	EXPECT_EQ(window->at("frame"), json({200, 200, 654, 340}));

	// The monitor output takes "TV head" off the bar; File and Output stay.
	EXPECT_EQ(MenuLabels(*window), (std::vector<std::string>{"File", "Output"}));
	EXPECT_EQ(ItemLabels(window->at("menus")[0]),
		(std::vector<std::string>{"About", "-", "Close"}));

	const json& views = window->at("views");
	EXPECT_EQ(ChildNames(views), (std::vector<std::string>{"Main MenuBar", "config view",
		"rightView", "activate view"}));
	const json* config = FindView(views, "config view");
	ASSERT_NE(config, nullptr);
	EXPECT_EQ(config->at("class"), "BBox");
	EXPECT_EQ(config->at("frame"), json({138, 20, 455, 100}));
	EXPECT_EQ(ChildNames(config->at("children")), (std::vector<std::string>{"Single Head",
		"Clone Head", "Dual Head", "Switch Head", "Resolution", "Refresh", "Depth"}));

	const json* pictures = FindView(views, "rightView");
	ASSERT_NE(pictures, nullptr);
	EXPECT_EQ(pictures->at("frame"), json({0, 20, 139, 145}));
	EXPECT_EQ(pictures->at("bitmap"), "combined6.jpg");
	// The monitor output in single head needs one picture box, so the window opens narrow.
	EXPECT_EQ(FindView(views, "leftView"), nullptr);

	const json* actions = FindView(views, "activate view");
	ASSERT_NE(actions, nullptr);
	EXPECT_EQ(actions->at("frame"), json({139, 100, 456, 145}));
	EXPECT_EQ(ChildNames(actions->at("children")),
		(std::vector<std::string>{"test button", "use button", "save button"}));

	const json* single = FindView(views, "Single Head");
	ASSERT_NE(single, nullptr);
	EXPECT_EQ(single->at("class"), "BRadioButton");
	EXPECT_EQ(single->at("value"), 1);
}


TEST(Startup, ReadsTheScreenInOrderThenAppears)
{
	Session session;
	RunResult run = session.Run("wait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	ASSERT_GE(run.trace.size(), 4u);
	// These are fixed positions, not a search: another traced call before or between these three
	// fails the test.
	EXPECT_EQ(run.trace[0].at("op"), "is_valid");
	EXPECT_EQ(run.trace[1].at("op"), "get_mode_list");
	EXPECT_EQ(run.trace[2].at("op"), "get_mode");

	std::vector<json> frames = run.Ops("frame");
	// The first frame record must already hold the final place, so a window that opened elsewhere
	// and then moved would fail.
	ASSERT_FALSE(frames.empty());
	EXPECT_EQ(frames[0].at("window"), kTitle);
	EXPECT_EQ(frames[0].at("frame"), json({200, 200, 654, 340}));
	EXPECT_TRUE(run.Ops("set_mode").empty());
	ASSERT_FALSE(run.Ops("exit").empty());
	EXPECT_EQ(run.Ops("exit").back().at("status"), 0);
}


TEST(Startup, ClosingEndsWithStatusZeroAndLeavesTheMode)
{
	// Each way of closing gets its own Session, so the trace searched for set_mode belongs to one
	// run alone.
	for (const char* script : {"wait\nclose\n", "wait\nmenu \"File\" \"Close\"\n"}) {
		SCOPED_TRACE(script);
		Session session;
		RunResult run = session.Run(script);
		EXPECT_EQ(run.status, 0) << run.errors;
		EXPECT_TRUE(run.Ops("set_mode").empty());
	}
}


TEST(Startup, InvalidScreenShowsTheAlertThenQuits)
{
	Session session;
	session.UseProfile({{"name", "no-screen"}, {"screen_valid", false}});
	// The dump comes before the answer because the alert has to be on screen to be recorded.
	RunResult run = session.Run("dump \"alert.json\"\nalert \"Quit\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json dump = session.Dump("alert.json");
	const json* alert = FindWindow(dump, "Invalid Screen");
	ASSERT_NE(alert, nullptr);
	EXPECT_EQ(alert->at("kind"), "alert");
	EXPECT_EQ(alert->at("text"), "Failed to get screen information");
	EXPECT_EQ(alert->at("buttons"), json({"Quit"}));
	EXPECT_EQ(alert->at("alert_type"), 3);
	// An invalid screen must stop the start before the mode list is read. The exit status is still
	// 0, as quitting from the alert counts as a normal end.
	EXPECT_TRUE(run.Ops("get_mode_list").empty());
}


// Covers two kinds of bad card: a path with no file behind it, and a profile whose modes value is
// a string where a list is needed. Both must end with status 2 and name the file, which sets them
// apart from script errors with status 3.
TEST(Startup, UnusableEnvironmentEndsWithStatusTwo)
{
	Session session;
	session.UseCard(session.Path("missing.json"));
	RunResult missing = session.Run("wait\n");
	EXPECT_EQ(missing.status, 2);
	EXPECT_NE(missing.errors.find("missing.json"), std::string::npos) << missing.errors;

	Session broken;
	broken.UseProfile({{"name", "broken"}, {"modes", "not a list"}});
	RunResult malformed = broken.Run("wait\n");
	EXPECT_EQ(malformed.status, 2);
	EXPECT_NE(malformed.errors.find("profile.json"), std::string::npos) << malformed.errors;
	// Exactly one newline means the whole complaint is a single line, with no second message after
	// it.
	EXPECT_EQ(std::count(malformed.errors.begin(), malformed.errors.end(), '\n'), 1)
		<< malformed.errors;
}


TEST(Startup, ScriptErrorsEndWithStatusThree)
{
	const std::vector<std::pair<std::string, std::string>> cases = {
		{"frobnicate\n", "script line 1:"},
		{"wait\nclick \"No Such Control\"\n", "script line 2:"},
		{"wait\nmenu \"File\" \"No Such Item\"\n", "script line 2:"},
		{"wait\npick \"Resolution\" \"1x1\"\n", "script line 2:"},
		{"# comment\nclick \"unterminated\n", "script line 2:"},
	};
	for (const auto& [script, expected] : cases) {
		SCOPED_TRACE(script);
		Session session;
		RunResult run = session.Run(script);
		EXPECT_EQ(run.status, 3);
		EXPECT_NE(run.errors.find(expected), std::string::npos) << run.errors;
	}
}


TEST(Startup, ListsEveryDriverModeBeyondTheMinimumCapacity)
{
	json modes = json::array();
	// Widths grow by 8, so each mode has a label of its own and 65 modes must give 65 menu items.
	// The last, i = 64, is 640 + 512 = 1152 wide with a total of 1312; it is also the current
	// mode, so its label is the one the field must show.
	for (unsigned i = 0; i < 65; i++)
		modes.push_back(Mode(640 + 8 * i, 480, 25175 + 100 * i, 800 + 8 * i, 525));
	Session session;
	session.UseProfile({{"name", "sixty-five"}, {"modes", modes}, {"current", 64}});
	RunResult run = session.Run("wait\ndump \"open.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json dump = session.Dump("open.json");
	const json* field = FindView(FindWindow(dump, kTitle)->at("views"), "Resolution");
	ASSERT_NE(field, nullptr);
	EXPECT_EQ(field->at("menu").at("items").size(), 65u);
	EXPECT_EQ(field->at("shown"), "1152x480");
}
