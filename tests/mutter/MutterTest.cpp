// The program on mutter (headless, two virtual monitors of one size, on a session bus of its
// own) through SIM_CARD=mutter and auto: what each head mode does to the logical monitors,
// and that a test puts back exactly the configuration it found. The state is read from
// outside with GetCurrentState through busctl.
#include "e2e/Harness.h"
#include "support/Compositors.h"
#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"
#include "support/XorgServer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

using namespace e2e;
using testsupport::OutputPlaces;

namespace {

class MutterTest : public ::testing::Test {
protected:
	static void SetUpTestSuite()
	{
		if (xwindow::OnPath("mutter") && xwindow::OnPath("dbus-run-session")
			&& xwindow::OnPath("busctl"))
			sMutter = testsupport::MutterServer::Start({"1024x768", "1024x768"}, &sWhy).release();
		else
			sWhy = "the mutter tests need mutter, dbus-run-session and busctl";
	}

	static void TearDownTestSuite()
	{
		// Start's result was released from its smart pointer, so the suite owns the server and
		// ends it here.
		delete sMutter;
		sMutter = nullptr;
	}

	void SetUp() override
	{
		if (sMutter == nullptr) {
			// FAIL returns from SetUp at once, so where the servers are required a missing one is
			// a failure and the skip below is not reached.
			if (testsupport::XorgRequired())
				FAIL() << sWhy;
			GTEST_SKIP() << sWhy;
		}
		// Each tuple is x, y, scale, transform, primary and the monitors shown there. Meta-1
		// starts at x 1024, right where the 1024 pixels of Meta-0 end.
		ASSERT_EQ(Apply("[(0, 0, 1.0, 0, true, [('Meta-0', '1024x768@60.000', {})]), "
			"(1024, 0, 1.0, 0, false, [('Meta-1', '1024x768@60.000', {})])]"), 0);
		fSession.UseCard("mutter");
		for (const auto& [name, value] : sMutter->ClientEnvironment())
			fSession.SetEnv(name, value);
	}

	// One bare ApplyMonitorsConfig call (temporary) with the logical monitors as GVariant
	// text; its exit status.
	static int Apply(const std::string& logicalMonitors,
		const testsupport::MutterServer* server = sMutter)
	{
		json state = json::parse(server->CurrentState());
		xwindow::ToolResult result = xwindow::RunTool({"gdbus", "call", "--session", "--dest",
				"org.gnome.Mutter.DisplayConfig", "--object-path",
				"/org/gnome/Mutter/DisplayConfig", "--method",
				"org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig",
				std::to_string(state.at("data").at(0).get<unsigned>()), "1", logicalMonitors,
				"{}"},
			server->ClientEnvironment());
		return result.status;
	}

	// The logical monitors as GetCurrentState gives them.
	static json LogicalMonitors()
	{
		return json::parse(sMutter->CurrentState()).at("data").at(2);
	}

	static const json& View(const json& dump, const std::string& label)
	{
		// Looks in the first window of the dump. The result is a reference and not a copy, so use
		// it while the dump still lives.
		const json* view = FindView(dump.at("windows")[0].at("views"), label);
		if (view == nullptr)
			throw std::runtime_error("no view " + label);
		return *view;
	}

	static testsupport::MutterServer* sMutter;
	static std::string sWhy;
	Session fSession;
};

testsupport::MutterServer* MutterTest::sMutter = nullptr;
std::string MutterTest::sWhy;

}	// namespace


TEST_F(MutterTest, EachHeadModeArrangesTheLogicalMonitorsAndOpensAgainAsItself)
{
	struct Case {
		const char* button;
		const char* primary;
		const char* secondary;
	};
	// The cases build on each other, as SetUp runs once before all four. Dual Head is the layout
	// SetUp made; coming after Single Head, it has to switch Meta-1 on again instead of finding
	// its work done.
	const Case cases[] = {
		{"Switch Head", "1024x768+1024+0", "1024x768+0+0"},
		{"Clone Head", "1024x768+0+0", "1024x768+0+0"},
		{"Single Head", "1024x768+0+0", "off"},
		{"Dual Head", "1024x768+0+0", "1024x768+1024+0"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.button);
		RunResult use = fSession.Run("wait\nclick " + Quote(test.button)
			+ "\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n");
		ASSERT_EQ(use.status, 0) << use.errors;
		OutputPlaces used = sMutter->Outputs();
		EXPECT_EQ(used, (OutputPlaces{{"Meta-0", test.primary}, {"Meta-1", test.secondary}}));

		// A second run touches no button: the head mode must be read back from the monitors alone,
		// and opening the program must not move them.
		RunResult reopen = fSession.Run("wait\ndump \"reopened.json\"\n");
		ASSERT_EQ(reopen.status, 0) << reopen.errors;
		EXPECT_EQ(View(fSession.Dump("reopened.json"), test.button).at("value"), 1);
		EXPECT_EQ(sMutter->Outputs(), used);
	}
}


TEST_F(MutterTest, ATestPutsBackExactlyTheConfigurationItFound)
{
	// The whole list is kept, not just places and sizes, so a changed scale, transform or primary
	// flag would show too.
	json before = LogicalMonitors();
	fSession.SetEnv("SIM_CLOCK", "virtual");
	RunResult run = fSession.Run("wait\nclick \"Switch Head\"\nwait\nclick \"test\"\n"
		"alert \"OK\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(LogicalMonitors(), before);
	// One for the mode under test and one for putting the old one back.
	EXPECT_EQ(run.Ops("set_mode").size(), 2u);
	EXPECT_EQ(run.errors, "");
}


// Mutter wants every monitor to touch another and none to overlap, so a third monitor beside
// the two heads cannot stay where it is when the second head goes off or comes back: it moves
// along with the heads' right edge, and the user is told in an alert. A set that can keep it
// where it is does, and says nothing. On a mutter of its own, so that the other cases keep
// their two monitors.
TEST_F(MutterTest, AThirdMonitorMovesAlongWithTheHeadsOnlyWhereMutterWantsItAndTheUserIsTold)
{
	std::string why;
	std::unique_ptr<testsupport::MutterServer> mutter
		= testsupport::MutterServer::Start({"1024x768", "1024x768", "800x600"}, &why);
	ASSERT_NE(mutter, nullptr) << why;
	ASSERT_EQ(Apply("[(0, 0, 1.0, 0, true, [('Meta-0', '1024x768@60.000', {})]), "
		"(1024, 0, 1.0, 0, false, [('Meta-1', '1024x768@60.000', {})]), "
		"(2048, 100, 1.0, 0, false, [('Meta-2', '800x600@60.000', {})])]", mutter.get()), 0);
	for (const auto& [name, value] : mutter->ClientEnvironment())
		fSession.SetEnv(name, value);
	struct Case {
		const char* button;
		const char* secondary;
		const char* third;
		const char* told;	// empty: no alert
	};
	const Case cases[] = {
		{"Switch Head", "1024x768+0+0", "800x600+2048+100", ""},
		{"Single Head", "off", "800x600+1024+100", "Meta-2 moved to 1024,100"},
		{"Dual Head", "1024x768+1024+0", "800x600+2048+100", "Meta-2 moved to 2048,100"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.button);
		std::string told = *test.told != '\0' ? "dump \"told.json\"\nalert \"OK\"\nwait\n" : "";
		RunResult use = fSession.Run("wait\nclick " + Quote(test.button)
			+ "\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n" + told);
		ASSERT_EQ(use.status, 0) << use.errors;
		OutputPlaces used = mutter->Outputs();
		EXPECT_EQ(used.at("Meta-1"), test.secondary);
		EXPECT_EQ(used.at("Meta-2"), test.third);
		if (told.empty()) {
			EXPECT_EQ(use.errors, "");
			continue;
		}
		json dump = fSession.Dump("told.json");
		const json& front = dump.at("windows")[0];
		EXPECT_EQ(front.at("kind"), "alert");
		EXPECT_EQ(front.at("title"), "Monitors Moved");
		EXPECT_NE(front.at("text").get<std::string>().find(test.told), std::string::npos)
			<< front.at("text");
		EXPECT_NE(use.errors.find(test.told), std::string::npos) << use.errors;
	}

	// A test moves it for its seconds and puts it back with the rest.
	OutputPlaces before = mutter->Outputs();
	fSession.SetEnv("SIM_CLOCK", "virtual");
	RunResult tried = fSession.Run("wait\nclick \"Single Head\"\nwait\nclick \"test\"\n"
		"alert \"OK\"\nalert \"OK\"\nwait\n");
	ASSERT_EQ(tried.status, 0) << tried.errors;
	EXPECT_EQ(mutter->Outputs(), before);
	EXPECT_NE(tried.errors.find("Meta-2 moved to 1024,100"), std::string::npos) << tried.errors;
}


TEST_F(MutterTest, AutoTakesMuttersDisplayConfiguration)
{
	// Takes the place of the card SetUp chose; the client environment set there stays.
	fSession.UseCard("auto");
	RunResult run = fSession.Run("wait\nclick \"Clone Head\"\nwait\nclick \"use\"\n"
		"alert \"Yes\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(sMutter->Outputs(), (OutputPlaces{{"Meta-0", "1024x768+0+0"},
		{"Meta-1", "1024x768+0+0"}}));
}


TEST_F(MutterTest, KilledDuringATestTheGuardPutsBackWhatWasThere)
{
	// The long wait at the end keeps the program inside its test while it is killed.
	testsupport::ExpectGuardRestoresAfterKill(fSession,
		"wait\nclick \"Switch Head\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\n",
		[] { return sMutter->Outputs(); });
}


// Mutter does not keep what the program set temporarily, so at login the autostart entry's
// step, through auto, puts the saved mode back.
TEST_F(MutterTest, AtLoginTheSavedDefaultComesBackThroughAuto)
{
	RunResult save = fSession.Run("wait\nclick \"Switch Head\"\nwait\nclick \"save\"\n"
		"alert \"Yes\"\nwait\n");
	ASSERT_EQ(save.status, 0) << save.errors;
	OutputPlaces saved = sMutter->Outputs();
	ASSERT_EQ(Apply("[(0, 0, 1.0, 0, true, [('Meta-0', '1024x768@60.000', {})]), "
		"(1024, 0, 1.0, 0, false, [('Meta-1', '1024x768@60.000', {})])]"), 0);
	ASSERT_NE(sMutter->Outputs(), saved);

	xwindow::Environment environment = sMutter->ClientEnvironment();
	environment.emplace_back("SIM_CARD", "auto");
	environment.emplace_back("SIM_SETTINGS", fSession.Path("settings"));
	xwindow::ToolResult login = xwindow::RunTool({std::string(BIVISOR_BINARY_DIR)
		+ "/bivisor-apply-default"}, environment);
	EXPECT_EQ(login.status, 0);
	EXPECT_EQ(sMutter->Outputs(), saved);
}


// The second program has a runtime folder of its own and the same bus: the lock is mutter's.
TEST_F(MutterTest, ASecondProgramFromAnotherRuntimeFolderIsRefusedDuringATest)
{
	json before = LogicalMonitors();
	Running first;
	ASSERT_TRUE(fSession.StartUntilSet("wait\nclick \"Switch Head\"\nwait\nclick \"test\"\n"
		"alert \"OK\"\nwait 15000\n", &first));
	Session other;
	other.UseCard("mutter");
	for (const auto& [name, value] : sMutter->ClientEnvironment())
		other.SetEnv(name, name == "XDG_RUNTIME_DIR" ? other.Folder() : value);
	RunResult second = other.Run("wait\nclick \"Switch Head\"\nwait\nclick \"test\"\n"
		"alert \"OK\"\nwait\ndump \"busy.json\"\nalert \"OK\"\nwait\n");
	ASSERT_EQ(second.status, 0) << second.errors;
	EXPECT_NE(other.Dump("busy.json").at("windows")[0].value("text", "")
		.find("Another program is testing"), std::string::npos);
	EXPECT_TRUE(second.Ops("set_mode").empty());
	RunResult run = fSession.Finish(first);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(LogicalMonitors(), before);
}


TEST_F(MutterTest, StoppedPastTheEndOfATestMutterGetsTheWayBackOnceItGoesOn)
{
	testsupport::ExpectTheWayBackWaitsForAStoppedCompositor(fSession,
		"wait\nclick \"Switch Head\"\nwait\nclick \"test\"\nalert \"OK\"\nwait 60000\n",
		sMutter->Pid(), [] { return sMutter->Outputs(); });
}


// Mutter's physical layout mode (its own without scaled framebuffers) counts places in each
// monitor's pixels: two 3840x2160 monitors at scale 2 side by side are at 0 and 3840, and
// read as dual, and a set places them so too.
TEST_F(MutterTest, InThePhysicalLayoutModeScaledMonitorsSideBySideAreDualHead)
{
	std::string why;
	std::unique_ptr<testsupport::MutterServer> large = testsupport::MutterServer::Start(
		{"3840x2160", "3840x2160"}, &why);
	ASSERT_NE(large, nullptr) << why;
	json properties = json::parse(large->CurrentState()).at("data").at(3);
	if (properties.value("layout-mode", json{{"data", 0}}).value("data", 0) != 2)
		GTEST_SKIP() << "this mutter is not in the physical layout mode";
	ASSERT_EQ(Apply("[(0, 0, 2.0, 0, true, [('Meta-0', '3840x2160@60.000', {})]), "
		"(3840, 0, 2.0, 0, false, [('Meta-1', '3840x2160@60.000', {})])]", large.get()), 0);
	Session session;
	session.UseCard("mutter");
	for (const auto& [name, value] : large->ClientEnvironment())
		session.SetEnv(name, value);
	RunResult run = session.Run("wait\ndump \"start.json\"\nclick \"Switch Head\"\nwait\n"
		"click \"use\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(run.errors, "");
	EXPECT_EQ(View(session.Dump("start.json"), "Dual Head").at("value"), 1);
	EXPECT_EQ(large->Outputs(), (OutputPlaces{{"Meta-0", "3840x2160+3840+0"},
		{"Meta-1", "3840x2160+0+0"}}));
}


// Last, as it ends the suite's mutter, which is started again for any test after it. Here
// the session bus ends with mutter, which its line may name instead.
TEST_F(MutterTest, KilledDuringATestMutterEndsTheProgramAsALostScreen)
{
	testsupport::ExpectAKilledCompositorEndsTheProgram(fSession,
		"wait\nclick \"Switch Head\"\nwait\nclick \"test\"\nalert \"OK\"\nwait 60000\n",
		sMutter->Pid(), {"SIM_CARD: mutter: mutter's display configuration went away\n",
			"SIM_CARD: mutter: the session bus went away\n"});
	delete sMutter;
	sMutter = testsupport::MutterServer::Start({"1024x768", "1024x768"}, &sWhy).release();
}
