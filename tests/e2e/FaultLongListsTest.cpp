// Cards that list many modes: a menu of more than 256 items, whose codes' 8-bit ordinal
// wraps, still gives the chosen entry's resolution, since the program copies by list index.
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
