// The head-mode selector and its picture panel, the Output and TV-head menus, and the About
// box, seen through the dump and the trace.
#include "Harness.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const std::string kTitle = "Bivisor Setup";


// The frame changes of the settings window after its first appearance.
std::vector<json>
FrameChanges(const RunResult& run)
{
	// Ops keeps the order of the trace, so the first frame collected is the one the window
	// appeared with.
	std::vector<json> frames;
	for (const json& record : run.Ops("frame")) {
		if (record.at("window") == kTitle)
			frames.push_back(record.at("frame"));
	}
	// The check is needed because erasing begin() of an empty vector is undefined.
	if (!frames.empty())
		frames.erase(frames.begin());
	return frames;
}


std::string
BitmapOf(const json& dump, const std::string& view)
{
	// Two different absences are kept apart: "(detached)" means the view is not in the window's
	// tree, "(none)" that it is there without a bitmap.
	const json* found = FindView(FindWindow(dump, kTitle)->at("views"), view);
	if (found == nullptr)
		return "(detached)";
	return found->at("bitmap").is_null() ? "(none)" : found->at("bitmap").get<std::string>();
}


const json&
WindowOf(const json& dump)
{
	// The reference leads into the dump, so callers hold the dump in a variable while they use it.
	// The settings window must be in the dump.
	return *FindWindow(dump, kTitle);
}

}	// namespace


TEST(HeadPanel, DualWidensSwitchExchangesSingleNarrows)
{
	Session session;
	RunResult run = session.Run(
		"wait\nclick \"Dual Head\"\nwait\ndump \"dual.json\"\n"
		"click \"Switch Head\"\nwait\ndump \"switch.json\"\n"
		"click \"Single Head\"\nwait\ndump \"single.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	std::vector<json> frames = FrameChanges(run);
	// 276 is twice 138, the difference between the widths 792 and 654. Dual Head and Single Head
	// account for all the changes, so Switch Head must add none.
	ASSERT_EQ(frames.size(), 276u);
	for (int step = 0; step < 138; step++) {
		// Each change moves the right edge by one pixel: widening runs from 655 at step 0 to 792
		// at step 137, narrowing from 791 back to 654.
		EXPECT_EQ(frames[step], json({200, 200, 655 + step, 340}));
		EXPECT_EQ(frames[138 + step], json({200, 200, 791 - step, 340}));
	}

	json dual = session.Dump("dual.json");
	EXPECT_EQ(WindowOf(dual).at("frame"), json({200, 200, 792, 340}));
	EXPECT_EQ(BitmapOf(dual, "rightView"), "rebel6.jpg");
	EXPECT_EQ(BitmapOf(dual, "leftView"), "empire6.jpg");
	// The left picture is expected as the last of the window's top-level views once it is
	// attached.
	EXPECT_EQ(WindowOf(dual).at("views").back().at("name"), "leftView");

	json exchanged = session.Dump("switch.json");
	// Switching keeps the wide frame and only exchanges the two pictures.
	EXPECT_EQ(WindowOf(exchanged).at("frame"), json({200, 200, 792, 340}));
	EXPECT_EQ(BitmapOf(exchanged, "rightView"), "empire6.jpg");
	EXPECT_EQ(BitmapOf(exchanged, "leftView"), "rebel6.jpg");

	json single = session.Dump("single.json");
	EXPECT_EQ(WindowOf(single).at("frame"), json({200, 200, 654, 340}));
	EXPECT_EQ(BitmapOf(single, "rightView"), "combined6.jpg");
	EXPECT_EQ(BitmapOf(single, "leftView"), "(detached)");
	// Clicking through the head modes must not set a screen mode, as nothing here applies the
	// choice.
	EXPECT_TRUE(run.Ops("set_mode").empty());
}


TEST(HeadPanel, OpensWideWhenTheScreenIsInDualMode)
{
	// The virtual width of 2048 is twice the displayed 1024, while the height stays at 768.
	json dualMode = {{"pixel_clock", 65000}, {"h_display", 1024}, {"h_sync_start", 1048},
		{"h_sync_end", 1184}, {"h_total", 1344}, {"v_display", 768}, {"v_sync_start", 771},
		{"v_sync_end", 777}, {"v_total", 806}, {"timing_flags", 0}, {"space", 8},
		{"virtual_width", 2048}, {"virtual_height", 768}, {"h_display_start", 0},
		{"v_display_start", 0}, {"flags", 0x180}};
	Session session;
	session.UseProfile({{"name", "opened-dual"}, {"modes", {dualMode}}, {"current", 0}});
	RunResult run = session.Run("wait\ndump \"open.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	// The script clicks nothing, so these 138 changes are the single widening from 654 to 792 that
	// the program makes by itself on opening.
	EXPECT_EQ(FrameChanges(run).size(), 138u);
	json dump = session.Dump("open.json");
	EXPECT_EQ(WindowOf(dump).at("frame"), json({200, 200, 792, 340}));
	EXPECT_EQ(BitmapOf(dump, "rightView"), "rebel6.jpg");
	EXPECT_EQ(BitmapOf(dump, "leftView"), "empire6.jpg");
	const json* dual = FindView(WindowOf(dump).at("views"), "Dual Head");
	EXPECT_EQ(dual->at("value"), 1);
}


TEST(HeadPanel, SingleHeadCardKeepsTheOtherModesDisabled)
{
	Session session;
	session.UseCard("singlehead");
	// The click lands on a disabled button. The script must still end with status 0, so such a
	// click has no effect but is no script error.
	RunResult run = session.Run("wait\nclick \"Dual Head\"\nwait\ndump \"after.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	// An unchanged frame shows that the click did not start the widening.
	EXPECT_TRUE(FrameChanges(run).empty());
	json dump = session.Dump("after.json");
	const json& views = WindowOf(dump).at("views");
	EXPECT_EQ(FindView(views, "Single Head")->at("value"), 1);
	EXPECT_TRUE(FindView(views, "Single Head")->at("enabled").get<bool>());
	for (const char* name : {"Clone Head", "Dual Head", "Switch Head"}) {
		EXPECT_FALSE(FindView(views, name)->at("enabled").get<bool>()) << name;
		EXPECT_EQ(FindView(views, name)->at("value"), 0) << name;
	}
}


TEST(OutputMenu, TvHeadMenuComesAndGoesWithTheOutput)
{
	Session session;
	// Going from one TV output to Monitor and then to the other shows that the extra menu is both
	// removed and added again within one run.
	RunResult run = session.Run(
		"wait\nmenu \"Output\" \"Desktop TV (PAL)\"\nwait\ndump \"tv.json\"\n"
		"menu \"Output\" \"Monitor\"\nwait\ndump \"monitor.json\"\n"
		"menu \"Output\" \"Video TV (NTSC)\"\nwait\ndump \"video.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json tv = session.Dump("tv.json");
	EXPECT_EQ(MenuLabels(WindowOf(tv)), (std::vector<std::string>{"File", "Output", "TV head"}));
	// Index 1 is the Output menu, by the order of labels checked just above.
	for (const json& item : WindowOf(tv).at("menus")[1].at("items"))
		EXPECT_TRUE(item.at("enabled").get<bool>()) << item.dump();

	// A desktop TV list holds only the TV timings the card accepted, first items marked.
	for (const char* name : {"Resolution", "Refresh", "Depth"}) {
		const json* field = FindView(WindowOf(tv).at("views"), name);
		ASSERT_NE(field, nullptr);
		const json& items = field->at("menu").at("items");
		// This has to stop the test on an empty list, since items[0] is read next and indexing a
		// const array past its end is undefined.
		ASSERT_FALSE(items.empty()) << name;
		EXPECT_TRUE(items[0].at("marked").get<bool>()) << name;
		EXPECT_EQ(field->at("shown"), items[0].at("label")) << name;
	}
	// The loop checks that nothing else is in the list; it does not require all three sizes to be
	// present.
	for (const json& item : FindView(WindowOf(tv).at("views"), "Resolution")->at("menu").at("items")) {
		std::string label = item.at("label");
		EXPECT_TRUE(label == "640x480" || label == "800x600" || label == "1024x768") << label;
	}

	json monitor = session.Dump("monitor.json");
	EXPECT_EQ(MenuLabels(WindowOf(monitor)), (std::vector<std::string>{"File", "Output"}));
	json video = session.Dump("video.json");
	EXPECT_EQ(MenuLabels(WindowOf(video)), (std::vector<std::string>{"File", "Output", "TV head"}));
}


TEST(OutputMenu, ACardWithoutTvLeavesOnlyMonitor)
{
	Session session;
	session.UseProfile({{"name", "no-tv"}, {"tv", {{"present", false}}}});
	RunResult run = session.Run("wait\ndump \"open.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json dump = session.Dump("open.json");
	const json& output = WindowOf(dump).at("menus")[1];
	ASSERT_EQ(output.at("label"), "Output");
	// The TV entries stay in the menu and are disabled, so the count is 5 even without TV: Monitor
	// at index 0 and four others.
	ASSERT_EQ(output.at("items").size(), 5u);
	EXPECT_TRUE(output.at("items")[0].at("enabled").get<bool>());
	EXPECT_TRUE(output.at("items")[0].at("marked").get<bool>());
	for (int i = 1; i < 5; i++)
		EXPECT_FALSE(output.at("items")[i].at("enabled").get<bool>()) << i;
}


TEST(AboutBox, ShowsTheVersionAndCloses)
{
	Session session;
	// The box is opened and closed twice, to show that closing it leaves the program able to show
	// it again.
	RunResult run = session.Run(
		"wait\nmenu \"File\" \"About\"\nwait\ndump \"about.json\"\nalert \"Cool!\"\nwait\n"
		"menu \"File\" \"About\"\nwait\ndump \"again.json\"\nalert \"Cool!\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json dump = session.Dump("about.json");
	const json* about = FindWindow(dump, "Bivisor Setup Program");
	ASSERT_NE(about, nullptr);
	EXPECT_EQ(about->at("kind"), "alert");
	EXPECT_EQ(about->at("buttons"), json({"Cool!"}));
	EXPECT_EQ(about->at("alert_type"), 1);

	std::string text = about->at("text");
	std::vector<std::string> lines;
	// Splits the text at newlines. For "a\nb" the first pass takes "a" and sets start to 2; the
	// second finds no newline, takes "b" and ends. A trailing newline would add an empty last line
	// and so change the count.
	for (size_t start = 0;;) {
		size_t end = text.find('\n', start);
		lines.push_back(text.substr(start, end - start));
		if (end == std::string::npos)
			break;
		start = end + 1;
	}
	// Stops the test before lines[8] could be read out of range.
	ASSERT_EQ(lines.size(), 12u) << text;
	EXPECT_EQ(lines[8], "Current version: 0.05 - 4 Jan 2016");
	EXPECT_NE(lines[0].find("Matrox/nVidia"), std::string::npos);
	// FindWindow points into a temporary dump here, which lives until the comparison is done; the
	// pointer must not be stored for later.
	EXPECT_EQ(FindWindow(session.Dump("again.json"), "Bivisor Setup Program")->at("text"), text);
}


// A card that accepts every proposal keeps all 16 desktop timings in all four depths: the
// Output choice proposes 64 candidates, in table order and depth order, and the menus show
// the table's three sizes, the first size's six rates and the four depths.
TEST(OutputMenu, ADesktopTvListOnAnAcceptingCardHoldsEveryTiming)
{
	Session session;
	session.UseProfile({{"name", "accepting"},
		{"answers", {{{"match", json::object()}, {"status", 0}, {"flags_set", 0x800}}}}});
	RunResult run = session.Run("wait\nmenu \"Output\" \"Desktop TV (PAL)\"\nwait\n"
		"dump \"tv.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	std::vector<json> candidates;
	for (const json& proposal : run.Ops("propose")) {
		// The mask keeps proposals with bit 0x200 set and bits 0x400 and 0x1000 clear, whatever
		// the other flags are: 0x201 passes, 0x600 does not.
		if ((proposal.at("in").at("flags").get<uint32_t>() & 0x1600u) == 0x200u)
			candidates.push_back(proposal.at("in"));
	}
	// The builder's 64 come first; the TV-head probe of the new pending mode follows them.
	ASSERT_EQ(candidates.size(), 65u);
	const unsigned spaces[] = {8, 5, 16, 4};
	// The depth changes fastest: candidates 0 to 3 are the first timing in the spaces 8, 5, 16 and
	// 4, and candidate 63 is the last timing in space 4.
	for (size_t i = 0; i < 64; i++)
		EXPECT_EQ(candidates[i].at("space"), spaces[i % 4]) << i;
	EXPECT_EQ(candidates[0].at("pixel_clock"), 25175);
	EXPECT_EQ(candidates[63].at("pixel_clock"), 94500);
	// The probe repeats the pixel clock of candidate 0, as the new pending mode takes the first
	// item of the lists.
	EXPECT_EQ(candidates[64].at("pixel_clock"), 25175);

	json dump = session.Dump("tv.json");
	const json& views = WindowOf(dump).at("views");
	EXPECT_EQ(ItemLabels(FindView(views, "Resolution")->at("menu")),
		(std::vector<std::string>{"640x480", "800x600", "1024x768"}));
	// The rates keep the order of the table and are not sorted, which is why 60.1 Hz stands before
	// 60.0 Hz.
	EXPECT_EQ(ItemLabels(FindView(views, "Refresh")->at("menu")),
		(std::vector<std::string>{"59.9 Hz", "60.1 Hz", "60.0 Hz", "72.8 Hz", "75.0 Hz",
			"85.0 Hz"}));
	// Labels are compared exactly, including the two spaces after the 8.
	EXPECT_EQ(ItemLabels(FindView(views, "Depth")->at("menu")),
		(std::vector<std::string>{"32 Bits/Pixel", "16 Bits/Pixel", "15 Bits/Pixel",
			"8  Bits/Pixel"}));
}
