// Choosing a mode and testing, using or saving it, on the built-in card, end to end.
#include "Harness.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const std::string kTitle = "Bivisor Setup";


const json&
Field(const json& dump, const std::string& name)
{
	return *FindView(FindWindow(dump, kTitle)->at("views"), name);
}


// The refresh label the window shows for a mode, in single precision as it computes it.
std::string
RefreshLabel(const json& mode)
{
	float rate = float(mode.at("pixel_clock").get<uint32_t>() * 1000)
		/ float(mode.at("h_total").get<uint32_t>() * mode.at("v_total").get<uint32_t>());
	char label[64];
	snprintf(label, sizeof(label), "%.1f Hz", rate);
	return label;
}


// Picks 1024x768 and returns a refresh label other than the one marked.
std::string
OtherRefreshAt1024(Session& session)
{
	RunResult run = session.Run("wait\npick \"Resolution\" \"1024x768\"\nwait\ndump \"pick.json\"\n");
	EXPECT_EQ(run.status, 0) << run.errors;
	json dump = session.Dump("pick.json");
	const json& items = Field(dump, "Refresh").at("menu").at("items");
	EXPECT_GE(items.size(), 2u);
	return items.size() >= 2 ? items[1].at("label").get<std::string>() : "";
}

}	// namespace


TEST(Apply, TestSetsTheNormalisedModeThenRestoresAfterFiveSeconds)
{
	Session session;
	std::string refresh = OtherRefreshAt1024(session);
	ASSERT_FALSE(refresh.empty());

	RunResult run = session.Run("wait\npick \"Resolution\" \"1024x768\"\n"
		"pick \"Refresh\" " + Quote(refresh) + "\npick \"Depth\" \"16 Bits/Pixel\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json opened = run.Ops("get_mode").at(0).at("mode");
	std::vector<json> sets = run.Ops("set_mode");
	ASSERT_EQ(sets.size(), 2u);
	const json& tested = sets[0].at("mode");
	EXPECT_EQ(tested.at("h_display"), 1024);
	EXPECT_EQ(tested.at("v_display"), 768);
	EXPECT_EQ(tested.at("virtual_width"), 1024);
	EXPECT_EQ(tested.at("space"), 5);
	EXPECT_EQ(RefreshLabel(tested), refresh);
	EXPECT_EQ(tested.at("flags").get<uint32_t>() & 0x36c0u, 0u);	// single head, no TV
	EXPECT_FALSE(sets[0].at("make_default").get<bool>());
	EXPECT_EQ(sets[0].at("status"), 0);

	EXPECT_EQ(sets[1].at("mode"), opened);
	EXPECT_FALSE(sets[1].at("make_default").get<bool>());
	EXPECT_GE(sets[1].at("t_us").get<int64_t>() - sets[0].at("t_us").get<int64_t>(), 5000000);
}


TEST(Apply, DecliningSetsNothing)
{
	const std::vector<std::pair<std::string, std::string>> cases = {
		{"test", "OOPS"}, {"use", "No"}, {"save", "No"}};
	for (const auto& [button, answer] : cases) {
		SCOPED_TRACE(button);
		Session session;
		RunResult run = session.Run("wait\nclick " + Quote(button) + "\nalert " + Quote(answer)
			+ "\nwait\n");
		EXPECT_EQ(run.status, 0) << run.errors;
		EXPECT_TRUE(run.Ops("set_mode").empty());
	}
}


TEST(Apply, UseThenTestReturnsToTheUsedMode)
{
	Session session;
	session.SetEnv("SIM_CLOCK", "virtual");
	RunResult run = session.Run("wait\npick \"Resolution\" \"800x600\"\nwait\n"
		"click \"use\"\nalert \"Yes\"\nwait\n"
		"pick \"Resolution\" \"1024x768\"\nwait\nclick \"test\"\nalert \"OK\"\nwait 15000\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	std::vector<json> sets = run.Ops("set_mode");
	ASSERT_EQ(sets.size(), 3u);
	EXPECT_EQ(sets[0].at("mode").at("h_display"), 800);
	EXPECT_EQ(sets[1].at("mode").at("h_display"), 1024);
	EXPECT_EQ(sets[2].at("mode"), sets[0].at("mode"));
}


// The window's last use was on another workspace; a test on this one puts back this
// workspace's mode.
TEST(Apply, ATestPutsBackTheModeOfItsOwnWorkspace)
{
	Session session;
	session.SetEnv("SIM_CLOCK", "virtual");
	RunResult run = session.Run("wait\nworkspace 1\nwait\npick \"Resolution\" \"800x600\"\n"
		"wait\nclick \"use\"\nalert \"Yes\"\nwait\nworkspace 0\nwait\n"
		"pick \"Resolution\" \"640x480\"\nwait\nclick \"test\"\nalert \"OK\"\nwait 15000\n"
		"dump \"after.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = session.Dump("after.json");
	const json& workspaces = dump.at("workspaces");
	EXPECT_EQ(workspaces[0].at("mode"), run.Ops("get_mode").at(0).at("mode"));
	EXPECT_EQ(workspaces[1].at("mode").at("h_display"), 800);
}


TEST(Apply, SavedModeIsTheDefaultOfTheNextStart)
{
	Session session;
	RunResult save = session.Run("wait\npick \"Resolution\" \"800x600\"\nwait\n"
		"click \"save\"\nalert \"Yes\"\nwait\ndump \"saved.json\"\n");
	ASSERT_EQ(save.status, 0) << save.errors;
	std::vector<json> sets = save.Ops("set_mode");
	ASSERT_EQ(sets.size(), 1u);
	EXPECT_TRUE(sets[0].at("make_default").get<bool>());
	const json& saved = sets[0].at("mode");
	EXPECT_EQ(session.Dump("saved.json").at("workspaces")[0].at("default"), saved);

	RunResult next = session.Run("wait\ndump \"next.json\"\n");
	ASSERT_EQ(next.status, 0) << next.errors;
	EXPECT_EQ(next.Ops("get_mode").at(0).at("mode"), saved);
	json dump = session.Dump("next.json");
	EXPECT_EQ(dump.at("workspaces")[0].at("mode"), saved);
	EXPECT_EQ(Field(dump, "Resolution").at("shown"), "800x600");
}


TEST(Apply, ARefusedModeIsReportedAndNeverBecomesActive)
{
	Session session;
	session.UseProfile({{"name", "refusing"}, {"faults", {{"set_mode", "refuse"}}}});
	RunResult run = session.Run("wait\npick \"Resolution\" \"800x600\"\nwait\n"
		"click \"save\"\nalert \"Yes\"\nwait\ndump \"refused.json\"\nalert \"OK\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait\ndump \"tested.json\"\nalert \"OK\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json refused = session.Dump("refused.json");
	const json& front = refused.at("windows")[0];
	EXPECT_EQ(front.at("kind"), "alert");
	EXPECT_EQ(front.at("buttons"), json({"OK"}));
	EXPECT_EQ(front.at("alert_type"), 3);
	EXPECT_TRUE(refused.at("workspaces")[0].at("default").is_null());

	// The refused test is not followed by a restore of a mode that never was.
	std::vector<json> sets = run.Ops("set_mode");
	ASSERT_EQ(sets.size(), 2u);
	for (const json& set : sets)
		EXPECT_NE(set.at("status"), 0);
}


TEST(Apply, ARefreshChoiceKeepsThePendingResolutionShown)
{
	Session session;
	RunResult run = session.Run("wait\npick \"Resolution\" \"800x600\"\nwait\n"
		"dump \"picked.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json picked = session.Dump("picked.json");
	const json& items = Field(picked, "Refresh").at("menu").at("items");
	ASSERT_GE(items.size(), 2u);
	std::string refresh = items[1].at("label");

	run = session.Run("wait\npick \"Resolution\" \"800x600\"\nwait\npick \"Refresh\" "
		+ Quote(refresh) + "\nwait\ndump \"refresh.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = session.Dump("refresh.json");
	EXPECT_EQ(Field(dump, "Resolution").at("shown"), "800x600");
	EXPECT_EQ(Field(dump, "Refresh").at("shown"), refresh);
}


// After "use" in dual head the pending virtual width matches no listed mode, so a refresh
// choice empties the refresh and depth menus; their fields still show the pending mode.
TEST(Apply, AFieldWhoseMenuWasEmptiedShowsThePendingMode)
{
	Session session;
	RunResult run = session.Run("wait\nmenu \"Output\" \"Desktop TV (PAL)\"\nwait\n"
		"click \"Dual Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n"
		"dump \"used.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json used = session.Dump("used.json");
	const json& items = Field(used, "Refresh").at("menu").at("items");
	ASSERT_GE(items.size(), 2u);
	std::string refresh = items[1].at("label");

	run = session.Run("wait\nmenu \"Output\" \"Desktop TV (PAL)\"\nwait\n"
		"click \"Dual Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n"
		"pick \"Refresh\" " + Quote(refresh) + "\nwait\ndump \"refresh.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = session.Dump("refresh.json");
	EXPECT_TRUE(Field(dump, "Refresh").at("menu").at("items").empty());
	EXPECT_EQ(Field(dump, "Refresh").at("shown"), refresh);
}


// On 8 MB, 1280x1024 spans two heads in 16 bits but not in 32: the card's answer to the depth
// choice takes the two-head modes away, so what "use" then sets is a mode the card accepts.
TEST(Apply, ADepthTheSecondHeadCannotTakeLeavesAModeTheCardSets)
{
	Session session;
	session.UseCard("dualhead-tv-8mb");
	RunResult run = session.Run("wait\npick \"Resolution\" \"1280x1024\"\n"
		"pick \"Depth\" \"16 Bits/Pixel\"\nclick \"Dual Head\"\nwait\n"
		"pick \"Depth\" \"32 Bits/Pixel\"\nwait\ndump \"deeper.json\"\n"
		"click \"use\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = session.Dump("deeper.json");
	EXPECT_FALSE(Field(dump, "Dual Head").at("enabled").get<bool>());
	EXPECT_EQ(Field(dump, "Single Head").at("value"), 1);
	std::vector<json> sets = run.Ops("set_mode");
	ASSERT_EQ(sets.size(), 1u);
	EXPECT_EQ(sets[0].at("status"), 0);
	EXPECT_EQ(sets[0].at("mode").at("space"), 8);
	EXPECT_EQ(sets[0].at("mode").at("virtual_width"), 1280);
}


// `alert` returns once the answered alert is gone and its caller runs again: a dump right
// after it never shows that alert, and after a `wait` the caller's work is done.
TEST(Apply, AnAnsweredAlertIsGoneWhenTheAlertCommandReturns)
{
	struct Case {
		const char* opener;
		const char* button;
		bool setsMode;
	};
	const Case cases[] = {
		{"click \"use\"", "No", false},
		{"click \"save\"", "No", false},
		{"menu \"File\" \"About\"", "Cool!", false},
		{"click \"use\"", "Yes", true},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.opener);
		Session session;
		RunResult run = session.Run("wait\npick \"Resolution\" \"800x600\"\nwait\n"
			+ std::string(test.opener) + "\nalert " + Quote(test.button)
			+ "\ndump \"answered.json\"\nwait\ndump \"done.json\"\n");
		ASSERT_EQ(run.status, 0) << run.errors;
		json answered = session.Dump("answered.json");
		for (const json& window : answered.at("windows"))
			EXPECT_NE(window.at("kind"), "alert");
		int width = session.Dump("done.json").at("workspaces")[0].at("mode").at("h_display");
		EXPECT_EQ(width, test.setsMode ? 800 : 1024);
	}
}
