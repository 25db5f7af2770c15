// X servers whose RandR only pretends: Xvfb, which lists its modes without timings, and a
// Wayland compositor's X server, whose outputs stand for monitors it does not let X clients
// change (its mark is put on a dummy output here, as that server puts it on its own).
#include "RandrFixture.h"

#include "xwindow/XServer.h"

using namespace randrtest;


TEST(PretendingServers, ModesWithoutTimingsGetAStandardSixtyHertzOne)
{
	Session session;
	xwindow::XServer server(session.Path("xvfb.log"));
	session.UseCard("randr:" + server.Display());
	RunResult run = session.Run("wait\ndump \"xvfb.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = session.Dump("xvfb.json");
	const json* window = FindWindow(dump, "Bivisor Setup");
	ASSERT_NE(window, nullptr);
	const json* refresh = FindView(window->at("views"), "Refresh");
	const json* depth = FindView(window->at("views"), "Depth");
	ASSERT_NE(refresh, nullptr);
	ASSERT_NE(depth, nullptr);
	EXPECT_EQ(refresh->at("shown"), "60.0 Hz");
	EXPECT_EQ(ItemLabels(refresh->at("menu")), std::vector<std::string>{"60.0 Hz"});
	EXPECT_EQ(ItemLabels(depth->at("menu")), std::vector<std::string>{"32 Bits/Pixel"});
	const json& mode = dump.at("workspaces")[0].at("mode");
	EXPECT_EQ(mode.at("h_total"), 1280 + 80);
	EXPECT_EQ(mode.at("v_total"), 1054);
	EXPECT_EQ(mode.at("pixel_clock"), 86006);
}


TEST_F(RandrTest, ACompositorsXServerIsNamedAndNoSetPretendsToChangeIt)
{
	SetOutputProperty("DUMMY0", "RANDR Emulation", 32, {1, 0, 0, 0});
	ScreenState before = Screen();
	RunResult run = fSession.Run("wait\nalert \"OK\"\nwait\n"
		"pick \"Resolution\" \"800x600\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n"
		"dump \"refused.json\"\nalert \"OK\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Screen(), before);
	EXPECT_EQ(Lines(run.errors, "warning: SIM_CARD: randr: the X display"), 1u) << run.errors;
	EXPECT_EQ(Lines(run.errors, "use SIM_CARD=wlroots, SIM_CARD=mutter or SIM_CARD=kwin"), 2u)
		<< "the start and the refused set";

	bool told = false;
	for (const json& frame : run.Ops("frame"))
		told = told || frame.at("window") == "Monitors Cannot Change";
	EXPECT_TRUE(told) << "an alert of its own, before any set";
	json refused = fSession.Dump("refused.json").at("windows")[0];
	EXPECT_EQ(refused.at("title"), "Mode Refused");
}
