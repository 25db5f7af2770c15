// Cards that list many modes: a menu of more than 256 items, whose codes' 8-bit ordinal
// wraps, still gives the chosen entry's resolution, since the program copies by list index;
// a list longer than that index can name is cut to what it can.
#include "SoakInvariants.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

// One mode of a distinct resolution per entry.
json
ListedMode(unsigned i)
{
	unsigned width = 640 + 4 * i;
	return json{{"pixel_clock", 25175 + 40 * i}, {"h_display", width},
		{"h_sync_start", width + 16}, {"h_sync_end", width + 112}, {"h_total", width + 160},
		{"v_display", 480}, {"v_sync_start", 490}, {"v_sync_end", 492}, {"v_total", 525},
		{"timing_flags", 0}, {"space", 8}, {"virtual_width", width}, {"virtual_height", 480},
		{"h_display_start", 0}, {"v_display_start", 0}, {"flags", 0x100}};
}


struct LongList {
	unsigned count;
	std::vector<unsigned> chosen;	// the entries chosen in turn, each then used
};

}	// namespace


TEST(FaultLongLists, ChoosingAnyItemUsesThatEntrysResolution)
{
	const std::vector<LongList> lists = {{65, {64, 0, 63}}, {300, {255, 256, 299, 0, 260}}};
	for (const LongList& list : lists) {
		SCOPED_TRACE(list.count);
		json modes = json::array();
		for (unsigned i = 0; i < list.count; i++)
			modes.push_back(ListedMode(i));
		Session session;
		session.UseProfile({{"name", "long-list"}, {"modes", modes}, {"current", 1}});

		std::string script = "wait\nclick \"Dual Head\"\nwait\nmenu \"Output\" \"Video TV (PAL)\"\n"
			"wait\nclick \"Single Head\"\nwait\nmenu \"Output\" \"Monitor\"\nwait\n";
		for (unsigned entry : list.chosen) {
			script += "pick \"Resolution\" " + Quote(ResolutionOf(ListedMode(entry)))
				+ "\nwait\nclick \"Clone Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n"
				"dump \"used" + std::to_string(entry) + ".json\"\n";
		}
		RunResult run = session.Run(script);
		ASSERT_EQ(run.status, 0) << run.errors;

		std::vector<json> sets = run.Ops("set_mode");
		ASSERT_EQ(sets.size(), list.chosen.size());
		for (size_t i = 0; i < sets.size(); i++) {
			unsigned entry = list.chosen[i];
			EXPECT_EQ(ResolutionOf(sets[i].at("mode")), ResolutionOf(ListedMode(entry)));
			json dump = session.Dump("used" + std::to_string(entry) + ".json");
			EXPECT_EQ(ResolutionLabels(dump).size(), list.count);
			// Past 256 items the ordinal wraps, but the chosen entry's own item is marked.
			EXPECT_EQ(FindView(FindWindow(dump, "Bivisor Setup")->at("views"), "Resolution")
				->at("shown"), ResolutionOf(ListedMode(entry)));
			for (const std::string& problem : WindowProblems(dump))
				ADD_FAILURE() << entry << ": " << problem;
		}
	}
}


// An item names its mode by a 16-bit list index, so a list one longer than that can address
// would give the last mode the first one's code. The window keeps the modes the codes can name,
// says once how many it left out, and the highest index still applies its own mode.
TEST(FaultLongLists, ModesPastWhatTheItemCodesNameAreLeftOut)
{
	const unsigned kAddressable = 65536;
	json modes = json::array();
	for (unsigned i = 0; i + 1 < kAddressable; i++) {
		// One 640x480 timing, each with sync positions of its own.
		modes.push_back({{"pixel_clock", 25175}, {"h_display", 640},
			{"h_sync_start", 656 + i % 100}, {"h_sync_end", 760 + (i / 4000) % 40},
			{"h_total", 800}, {"v_display", 480}, {"v_sync_start", 481 + (i / 100) % 40},
			{"v_sync_end", 521}, {"v_total", 525}, {"timing_flags", 0}, {"space", 8},
			{"virtual_width", 640}, {"virtual_height", 480}, {"h_display_start", 0},
			{"v_display_start", 0}, {"flags", 0}});
	}
	json last = modes[0];
	last.update({{"pixel_clock", 40000}, {"h_display", 800}, {"h_sync_start", 840},
		{"h_sync_end", 968}, {"h_total", 1056}, {"v_display", 600}, {"v_sync_start", 601},
		{"v_sync_end", 605}, {"v_total", 628}, {"virtual_width", 800}, {"virtual_height", 600}});
	modes.push_back(last);
	json past = modes[0];
	past.update({{"pixel_clock", 65000}, {"h_display", 1024}, {"h_sync_start", 1048},
		{"h_sync_end", 1184}, {"h_total", 1344}, {"v_display", 768}, {"v_sync_start", 771},
		{"v_sync_end", 777}, {"v_total", 806}, {"virtual_width", 1024}, {"virtual_height", 768}});
	modes.push_back(past);

	Session session;
	session.UseProfile({{"name", "past-the-codes"}, {"modes", modes}, {"current", 0}});
	RunResult run = session.Run("wait\ndump \"opened.json\"\npick \"Resolution\" \"800x600\"\n"
		"wait\nclick \"use\"\nalert \"Yes\"\nwait\n", 120);
	ASSERT_EQ(run.status, 0) << run.errors;

	EXPECT_EQ(ProgramErrors(run.errors), "warning: the graphics driver lists 65537 modes, of "
		"which the menus can offer the first 65536; 1 left out\n");
	EXPECT_EQ(ResolutionLabels(session.Dump("opened.json")),
		(std::set<std::string>{"640x480", "800x600"}));
	std::vector<json> sets = run.Ops("set_mode");
	ASSERT_EQ(sets.size(), 1u);
	EXPECT_EQ(ResolutionOf(sets[0].at("mode")), "800x600");
	EXPECT_EQ(sets[0].at("mode").at("pixel_clock"), 40000);
}
