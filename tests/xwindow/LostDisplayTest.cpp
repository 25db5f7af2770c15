// The X server under the program's window going away while a mode is under test.
#include "RealWindow.h"

#include <gtest/gtest.h>

using namespace xwindow;

TEST(LostDisplay, DuringATestTheModeIsPutBackAndTheProgramEndsWithItsOwnStatus)
{
	std::string missing = XServer::MissingTools();
	if (!missing.empty())
		GTEST_SKIP() << "the real-window tests need " << missing;
	RealWindow run;
	// The closing wait keeps the script busy after the mode has been tried, so the display can be
	// lost in the meantime.
	run.Start("wait\npick \"Resolution\" \"800x600\"\nwait\nclick \"test\"\nalert \"OK\"\n"
		"wait 15000\n");
	auto tried = [](const std::vector<json>& trace) {
		return std::any_of(trace.begin(), trace.end(),
			[](const json& record) { return record.value("op", "") == "set_mode"; });
	};
	// The display may go only once a set_mode is in the trace; before that there would be no mode
	// to put back.
	ASSERT_TRUE(run.WaitForTrace(tried)) << run.ProgramLog();

	EXPECT_EQ(run.LoseDisplay(), 4);
	EXPECT_NE(run.ProgramLog().find("went away"), std::string::npos) << run.ProgramLog();
	std::vector<json> sets;
	json opened;
	for (const json& record : run.Trace()) {
		if (record.value("op", "") == "set_mode")
			sets.push_back(record);
		// Only the first get_mode counts: it holds the mode from before the test.
		if (record.value("op", "") == "get_mode" && opened.is_null())
			opened = record.at("mode");
	}
	// Exactly two: the mode under test, then the one put back.
	ASSERT_EQ(sets.size(), 2u);
	EXPECT_EQ(sets[0].at("mode").at("h_display"), 800);
	EXPECT_EQ(sets[1].at("mode"), opened);
	std::vector<json> trace = run.Trace();
	ASSERT_FALSE(trace.empty());
	// The exit record must be the last one, with the status the process itself returned.
	EXPECT_EQ(trace.back().at("op"), "exit");
	EXPECT_EQ(trace.back().at("status"), 4);
}
