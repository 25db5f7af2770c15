// Cards that fail, refuse or answer nonsense, driven by a user who tries every control: the
// program survives, keeps a sensible window and never sets a mode it was not offered.
#include "SoakInvariants.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

constexpr unsigned kTvSupported = 0x800;
constexpr unsigned kSecondHeadAvailable = 0x100;

struct FaultCase {
	const char* name;
	json profile;
};


// Opens a pop-up field and takes its second item with the keyboard, whatever its items are;
// Escape closes the menu when it had none to take.
std::string
KeyboardPick(const std::string& field)
{
	return "click " + Quote(field) + "\nwait\nkey Down\nkey Down\nkey Enter\nwait\n"
		"key Escape\nwait\n";
}


// Every kind of control, with a dump before each mode is set. After each confirmed action
// Enter answers the alert that reports a refused mode, and does nothing in the settings
// window when there is none.
std::string
UserScript()
{
	return "wait\ndump \"open.json\"\nclick \"Dual Head\"\nwait\n"
		"menu \"Output\" \"Desktop TV (PAL)\"\nwait\ndump \"tv.json\"\nclick \"Switch Head\"\nwait\n"
		"menu \"Output\" \"Video TV (NTSC)\"\nwait\nclick \"Clone Head\"\nwait\n"
		"dump \"video.json\"\nmenu \"Output\" \"Monitor\"\nwait\n"
		+ KeyboardPick("Resolution") + KeyboardPick("Refresh") + KeyboardPick("Depth")
		+ "click \"Dual Head\"\nwait\ndump \"picked.json\"\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\nkey Enter\nwait\n"
		"click \"use\"\nalert \"Yes\"\nwait\nkey Enter\nwait\n"
		"click \"Single Head\"\nwait\ndump \"end.json\"\nmenu \"File\" \"Close\"\n";
}


json
EveryProposalRefused()
{
	return json::array({{{"match", json::object()}, {"status", -1},
		{"flags_clear", kTvSupported | kSecondHeadAvailable}}});
}


json
Rewritten(const json& fields)
{
	return json::array({{{"match", json::object()}, {"fields", fields},
		{"flags_set", 0xffffffffu}}});
}


const std::vector<FaultCase>&
Cases()
{
	static const std::vector<FaultCase> cases = {
		{"mode list error", {{"faults", {{"get_mode_list", "error"}}}}},
		{"mode list empty", {{"faults", {{"get_mode_list", "empty"}}}}},
		{"every proposal refused", {{"answers", EveryProposalRefused()}}},
		{"timings zeroed", {{"answers", Rewritten({{"pixel_clock", 0}, {"h_display", 1},
			{"h_total", 0}, {"v_display", 1}, {"v_total", 0}, {"virtual_width", 0},
			{"virtual_height", 65535}})}}},
		{"timings at their limits", {{"answers", Rewritten({{"pixel_clock", 0xffffffffu},
			{"h_display", 65535}, {"h_sync_start", 0}, {"h_sync_end", 1}, {"h_total", 2},
			{"v_display", 65535}, {"v_total", 65535}, {"space", 0xdeadbeefu},
			{"timing_flags", 0xffffffffu}, {"h_display_start", 65535}})}}},
	};
	return cases;
}


// Every set mode has a resolution that a dump showed in the Resolution menu, or is the
// mode the window opened with.
void
ExpectOfferedModes(const Session& session, const RunResult& run)
{
	std::set<std::string> offered;
	for (const char* name : {"open.json", "tv.json", "video.json", "picked.json"}) {
		std::set<std::string> labels = ResolutionLabels(session.Dump(name));
		offered.insert(labels.begin(), labels.end());
	}
	json opened = run.Ops("get_mode").at(0).at("mode");
	for (const json& set : run.Ops("set_mode")) {
		const json& mode = set.at("mode");
		EXPECT_TRUE(mode == opened || offered.count(ResolutionOf(mode)) == 1) << mode.dump();
	}
}

}	// namespace


TEST(FaultProfiles, EveryControlOnAFailingCardLeavesASensibleWindow)
{
	for (const FaultCase& fault : Cases()) {
		SCOPED_TRACE(fault.name);
		Session session;
		session.SetEnv("SIM_CLOCK", "virtual");
		json profile = fault.profile;
		profile["name"] = fault.name;
		session.UseProfile(profile);
		RunResult run = session.Run(UserScript());
		ASSERT_EQ(run.status, 0) << run.errors;
		for (const char* name : {"open.json", "tv.json", "video.json", "picked.json", "end.json"}) {
			for (const std::string& problem : WindowProblems(session.Dump(name)))
				ADD_FAILURE() << name << ": " << problem;
		}
		ExpectOfferedModes(session, run);
	}
}


TEST(FaultProfiles, AFailingCurrentModeShowsInvalidScreenThenQuits)
{
	Session session;
	session.UseProfile({{"name", "no-mode"}, {"faults", {{"get_mode", "error"}}}});
	RunResult run = session.Run("dump \"alert.json\"\nalert \"Quit\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = session.Dump("alert.json");
	const json* alert = FindWindow(dump, "Invalid Screen");
	ASSERT_NE(alert, nullptr);
	EXPECT_EQ(alert->at("buttons"), json({"Quit"}));
	EXPECT_TRUE(run.Ops("set_mode").empty());
}


TEST(FaultProfiles, ARefusedModeIsReportedOnceAndTheWindowGoesOn)
{
	Session session;
	session.UseProfile({{"name", "refusing"}, {"faults", {{"set_mode", "refuse"}}}});
	RunResult run = session.Run("wait\npick \"Resolution\" \"800x600\"\nwait\n"
		"click \"use\"\nalert \"Yes\"\nwait\ndump \"used.json\"\nalert \"OK\"\nwait\n"
		"click \"Dual Head\"\nwait\nclick \"test\"\nalert \"OK\"\nwait\ndump \"tested.json\"\n"
		"alert \"OK\"\nwait\nclick \"Single Head\"\nwait\ndump \"end.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	for (const char* name : {"used.json", "tested.json"}) {
		json dump = session.Dump(name);
		const json& front = dump.at("windows")[0];
		EXPECT_EQ(front.at("kind"), "alert") << name;
		EXPECT_EQ(front.at("buttons"), json({"OK"})) << name;
		EXPECT_EQ(front.at("alert_type"), 3) << name;
	}
	json end = session.Dump("end.json");
	EXPECT_TRUE(WindowProblems(end).empty());
	json opened = run.Ops("get_mode").at(0).at("mode");
	EXPECT_EQ(end.at("workspaces")[0].at("mode"), opened);
	// Neither refused mode is followed by a restore.
	EXPECT_EQ(run.Ops("set_mode").size(), 2u);
}
