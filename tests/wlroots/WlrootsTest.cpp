// The program on a wlroots compositor (sway on its headless backend, two outputs) through
// SIM_CARD=wlroots and auto: what each head mode does to the outputs, what a test puts back,
// what the compositor refuses, and which card auto takes. The outputs are read from outside,
// through sway's own IPC: on Debian 12 sway's output manager reports outputs that show a
// size they were given as off.
#include "e2e/Harness.h"
#include "support/Compositors.h"
#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"
#include "support/XorgServer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

using namespace e2e;
using testsupport::OutputPlaces;

namespace {

class WlrootsTest : public ::testing::Test {
protected:
	static void SetUpTestSuite()
	{
		if (geteuid() == 0 && xwindow::OnPath("sway"))
			sSway = testsupport::SwayServer::Start(2, &sWhy).release();
		else
			sWhy = "sway on the headless backend needs root (it runs as nobody) and sway";
	}

	static void TearDownTestSuite()
	{
		delete sSway;
		sSway = nullptr;
	}

	void SetUp() override
	{
		if (sSway == nullptr) {
			if (testsupport::XorgRequired())
				FAIL() << sWhy;
			GTEST_SKIP() << sWhy;
		}
		sSway->Arrange("1280x720");
		fSession.UseCard("wlroots");
		for (const auto& [name, value] : sSway->ClientEnvironment())
			fSession.SetEnv(name, value);
	}

	static const json& View(const json& dump, const std::string& label)
	{
		const json* view = FindView(dump.at("windows")[0].at("views"), label);
		if (view == nullptr)
			throw std::runtime_error("no view " + label);
		return *view;
	}

	static testsupport::SwayServer* sSway;
	static std::string sWhy;
	Session fSession;
};

testsupport::SwayServer* WlrootsTest::sSway = nullptr;
std::string WlrootsTest::sWhy;

const OutputPlaces kSideBySide = {{"HEADLESS-1", "1280x720+0+0"},
	{"HEADLESS-2", "1280x720+1280+0"}};


size_t
Lines(const std::string& text, const std::string& containing)
{
	size_t count = 0;
	for (size_t at = text.find(containing); at != std::string::npos;
			at = text.find(containing, at + 1))
		count++;
	return count;
}

}	// namespace


// The compositor keeps its own depth and has no TV encoder.
TEST_F(WlrootsTest, TheCompositorsArrangementIsReadAsDualHeadInItsOneDepthWithoutTv)
{
	ASSERT_EQ(sSway->Outputs(), kSideBySide);
	RunResult run = fSession.Run("wait\ndump \"start.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = fSession.Dump("start.json");
	EXPECT_EQ(View(dump, "Dual Head").at("value"), 1);
	EXPECT_EQ(View(dump, "Resolution").at("shown"), "1280x720");
	EXPECT_EQ(ItemLabels(View(dump, "Depth").at("menu")),
		std::vector<std::string>{"32 Bits/Pixel"});
	std::vector<json> tvItems = TvItems(dump.at("windows")[0]);
	EXPECT_FALSE(tvItems.empty());
	for (const json& item : tvItems)
		EXPECT_FALSE(item.at("enabled").get<bool>()) << item;
	EXPECT_EQ(sSway->Outputs(), kSideBySide);
}


TEST_F(WlrootsTest, EachHeadModePlacesTheOutputsAndOpensAgainAsItself)
{
	struct Case {
		const char* button;
		const char* primary;
		const char* secondary;
	};
	const Case cases[] = {
		{"Dual Head", "1024x768+0+0", "1024x768+1024+0"},
		{"Switch Head", "1024x768+1024+0", "1024x768+0+0"},
		{"Clone Head", "1024x768+0+0", "1024x768+0+0"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.button);
		RunResult use = fSession.Run("wait\npick \"Resolution\" \"1024x768\"\nclick "
			+ Quote(test.button) + "\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n");
		ASSERT_EQ(use.status, 0) << use.errors;
		OutputPlaces used = sSway->Outputs();
		EXPECT_EQ(used, (OutputPlaces{{"HEADLESS-1", test.primary},
			{"HEADLESS-2", test.secondary}}));

		RunResult reopen = fSession.Run("wait\ndump \"reopened.json\"\n");
		ASSERT_EQ(reopen.status, 0) << reopen.errors;
		json dump = fSession.Dump("reopened.json");
		EXPECT_EQ(View(dump, test.button).at("value"), 1);
		EXPECT_EQ(View(dump, "Resolution").at("shown"), "1024x768");
		EXPECT_EQ(sSway->Outputs(), used);
	}
}


// Debian 12's wlroots cannot turn a headless output off, so one head alone is refused there:
// the card puts back what the compositor had and the user is told.
TEST_F(WlrootsTest, SingleHeadTheCompositorRefusesLeavesTheOutputsAndTellsTheUser)
{
	RunResult run = fSession.Run("wait\npick \"Resolution\" \"1024x768\"\n"
		"click \"Single Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n"
		"dump \"refused.json\"\nalert \"OK\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(sSway->Outputs(), kSideBySide);
	json refused = fSession.Dump("refused.json");
	const json& front = refused.at("windows")[0];
	EXPECT_EQ(front.at("kind"), "alert");
	EXPECT_EQ(Lines(run.errors, "wlroots: the mode was not set"), 1u) << run.errors;
}


TEST_F(WlrootsTest, ATestPutsBackExactlyTheOutputsItFound)
{
	fSession.SetEnv("SIM_CLOCK", "virtual");
	RunResult run = fSession.Run("wait\npick \"Resolution\" \"1024x768\"\n"
		"click \"Switch Head\"\nwait\nclick \"test\"\nalert \"OK\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(sSway->Outputs(), kSideBySide);
	EXPECT_EQ(run.Ops("set_mode").size(), 2u);
	EXPECT_EQ(run.errors, "");
}


// The output manager of the headless backend reports its heads as off, so their scales are
// read from the size each covers in the compositor's space: the heads side by side read as
// dual head, and a test, its way back and a use keep the scales as they were, fractional
// ones too (the use starts from what the way back left).
TEST_F(WlrootsTest, EverySetAndTheWayBackKeepEachHeadsFractionalScale)
{
	fSession.SetEnv("SIM_CLOCK", "virtual");
	for (const char* scale : {"1.25", "1.5", "2.5"}) {
		SCOPED_TRACE(scale);
		int logicalWidth = int(1280 / std::atof(scale));
		sSway->Swaymsg({std::string("output HEADLESS-1 scale ") + scale + " position 0 0, "
			"output HEADLESS-2 scale " + scale + " position " + std::to_string(logicalWidth)
			+ " 0"});
		RunResult run = fSession.Run("wait\ndump \"start.json\"\nclick \"Switch Head\"\nwait\n"
			"click \"test\"\nalert \"OK\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n");
		ASSERT_EQ(run.status, 0) << run.errors;
		EXPECT_EQ(View(fSession.Dump("start.json"), "Dual Head").at("value"), 1);
		json outputs = json::parse(sSway->Swaymsg({"-r", "-t", "get_outputs"}));
		for (const json& output : outputs)
			EXPECT_EQ(output.at("scale").get<double>(), std::atof(scale)) << output.at("name");
		EXPECT_EQ(sSway->Outputs(), (OutputPlaces{
			{"HEADLESS-1", "1280x720+" + std::to_string(logicalWidth) + "+0"},
			{"HEADLESS-2", "1280x720+0+0"}}));
	}
}


// A third head beside the card's two keeps its mode, place and transform through a set and
// during a test and after it: the compositor has no largest screen to move it into. On a
// compositor of its own, so that the other cases keep their two heads.
TEST_F(WlrootsTest, AThirdHeadKeepsItsModePlaceAndTransformThroughASetAndATest)
{
	std::string why;
	std::unique_ptr<testsupport::SwayServer> sway = testsupport::SwayServer::Start(3, &why);
	ASSERT_NE(sway, nullptr) << why;
	sway->Arrange("1280x720");
	sway->Swaymsg({"output HEADLESS-3 mode 800x600 position 2560 100 transform 90"});
	for (const auto& [name, value] : sway->ClientEnvironment())
		fSession.SetEnv(name, value);
	auto third = [&] {
		for (const json& output : json::parse(sway->Swaymsg({"-r", "-t", "get_outputs"}))) {
			if (output.at("name") == "HEADLESS-3") {
				return sway->Outputs().at("HEADLESS-3") + " "
					+ output.at("transform").get<std::string>();
			}
		}
		return std::string("missing");
	};
	const std::string kept = third();
	ASSERT_EQ(kept, "800x600+2560+100 90");

	RunResult use = fSession.Run("wait\npick \"Resolution\" \"1024x768\"\nwait\n"
		"click \"use\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(use.status, 0) << use.errors;
	EXPECT_EQ(sway->Outputs().at("HEADLESS-2"), "1024x768+1024+0");
	EXPECT_EQ(third(), kept);

	Running running;
	ASSERT_TRUE(fSession.StartUntilSet("wait\nclick \"Switch Head\"\nwait\nclick \"test\"\n"
		"alert \"OK\"\nwait 15000\n", &running));
	EXPECT_EQ(sway->Outputs().at("HEADLESS-1"), "1024x768+1024+0");
	EXPECT_EQ(third(), kept);
	RunResult tried = fSession.Finish(running);
	ASSERT_EQ(tried.status, 0) << tried.errors;
	EXPECT_EQ(sway->Outputs().at("HEADLESS-1"), "1024x768+0+0");
	EXPECT_EQ(third(), kept);
}


TEST_F(WlrootsTest, AutoTakesTheOutputManager)
{
	fSession.UseCard("auto");
	RunResult run = fSession.Run("wait\npick \"Resolution\" \"1024x768\"\n"
		"click \"Switch Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(sSway->Outputs(), (OutputPlaces{{"HEADLESS-1", "1024x768+1024+0"},
		{"HEADLESS-2", "1024x768+0+0"}}));
}


// Xwayland, started here as a client of the test's compositor, offers RandR only for its
// own windows; without the compositor's socket, auto has nothing it can drive: one line says
// what the session offers, and the program's alert that it cannot reach the screen.
TEST_F(WlrootsTest, AutoUnderXwaylandAloneSaysWhatTheSessionOffers)
{
	if (!xwindow::OnPath("Xwayland"))
		GTEST_SKIP() << "Xwayland is not installed";
	int fds[2];
	ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
	xwindow::Child xwayland({"Xwayland", "-rootless", "-displayfd", "3"},
		sSway->ClientEnvironment(), fSession.Path("xwayland.log"), fds[1]);
	close(fds[1]);
	// The number and its newline come in two writes; Xwayland ends if the second fails.
	std::string display;
	pollfd reader = {fds[0], POLLIN, 0};
	char buffer[16];
	ssize_t length = 0;
	while (display.find('\n') == std::string::npos && poll(&reader, 1, 30000) > 0
		&& (length = read(fds[0], buffer, sizeof(buffer))) > 0)
		display.append(buffer, size_t(length));
	close(fds[0]);
	ASSERT_NE(display.find('\n'), std::string::npos) << "Xwayland did not start";
	display.resize(display.find('\n'));

	Session session;
	session.UseCard("auto");
	session.SetEnv("DISPLAY", ":" + display);
	session.SetEnv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + session.Path("no-bus"));
	RunResult run = session.Run("dump \"refused.json\"\nalert \"OK\"\nalert \"Quit\"\nwait\n");
	kill(xwayland.Pid(), SIGTERM);
	EXPECT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Lines(run.errors, "\n"), 1u) << run.errors;
	EXPECT_NE(run.errors.find("only emulates RandR (Xwayland)"), std::string::npos)
		<< run.errors;
	// The program's alert keeps its own words; the platform's note in front of it says why,
	// for a user who started it from a menu and sees no stderr.
	json dump = session.Dump("refused.json");
	ASSERT_NE(FindWindow(dump, "Invalid Screen"), nullptr);
	const json* note = FindWindow(dump, "Monitors Cannot Change");
	ASSERT_NE(note, nullptr);
	EXPECT_NE(note->at("text").get<std::string>().find("only emulates RandR (Xwayland)"),
		std::string::npos) << note->at("text");
	EXPECT_EQ(dump.at("windows").at(0).at("title"), "Monitors Cannot Change");
	EXPECT_TRUE(run.Ops("set_mode").empty());
}


TEST_F(WlrootsTest, KilledDuringATestTheGuardPutsBackWhatWasThere)
{
	testsupport::ExpectGuardRestoresAfterKill(fSession,
		"wait\npick \"Resolution\" \"1024x768\"\nclick \"Switch Head\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\n",
		[] { return sSway->Outputs(); });
}


TEST_F(WlrootsTest, WithoutAnXServerForTheWindowsTheProgramSaysSoInOneLine)
{
	fSession.SetEnv("SIM_DISPLAY", "");
	RunResult run = fSession.Run("wait\n");
	EXPECT_EQ(run.status, 2);
	EXPECT_EQ(Lines(run.errors, "\n"), 1u) << run.errors;
	EXPECT_NE(run.errors.find("no X server for the windows"), std::string::npos) << run.errors;
	EXPECT_EQ(sSway->Outputs(), kSideBySide);
}


// The second program finds the compositor by an absolute socket path from another runtime
// folder, and is refused all the same: the lock is the compositor's.
TEST_F(WlrootsTest, ASecondProgramReachingTheCompositorAnotherWayIsRefusedDuringATest)
{
	std::string socket;
	for (const auto& [name, value] : sSway->ClientEnvironment()) {
		if (name == "XDG_RUNTIME_DIR")
			socket = value + "/" + socket;
		else if (name == "WAYLAND_DISPLAY")
			socket += value;
	}
	Running first;
	ASSERT_TRUE(fSession.StartUntilSet("wait\npick \"Resolution\" \"1024x768\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\n", &first));
	Session other;
	other.UseCard("wlroots");
	other.SetEnv("XDG_RUNTIME_DIR", other.Folder());
	other.SetEnv("WAYLAND_DISPLAY", socket);
	RunResult second = other.Run("wait\npick \"Resolution\" \"1024x768\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait\ndump \"busy.json\"\nalert \"OK\"\nwait\n");
	ASSERT_EQ(second.status, 0) << second.errors;
	EXPECT_NE(other.Dump("busy.json").at("windows")[0].value("text", "")
		.find("Another program is testing"), std::string::npos);
	EXPECT_TRUE(second.Ops("set_mode").empty());
	RunResult run = fSession.Finish(first);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(sSway->Outputs(), kSideBySide);
}


// A stopped compositor holds up neither a program of its own, nor auto, nor the login step
// for longer than it is given to answer, and each says in one line what did not answer.
TEST_F(WlrootsTest, AStoppedCompositorIsGivenUpAndNamedInOneLine)
{
	std::string socket;
	for (const auto& [name, value] : sSway->ClientEnvironment()) {
		if (name == "WAYLAND_DISPLAY")
			socket = value;
	}
	const std::string offers = "SIM_CARD: auto: This session offers no display configuration "
		"of mutter on the session bus, a Wayland compositor \"" + socket + "\" that did not "
		"answer within 5 seconds and no X server. Bivisor Setup sets the monitors through "
		"mutter's display configuration, KWin's output management, the output manager of a "
		"wlroots compositor, or RandR on an X server of its own.";
	const struct {
		const char* card;
		int status;
		std::string errors;
	} cases[] = {
		{"wlroots", 2, "SIM_CARD: wlroots: the Wayland compositor \"" + socket + "\" did not "
			"answer within 5 seconds\n"},
		{"auto", 0, offers + "\n"},
	};
	kill(sSway->Pid(), SIGSTOP);
	std::vector<std::unique_ptr<Session>> sessions;
	std::vector<Running> running;
	for (const auto& test : cases) {
		sessions.push_back(std::make_unique<Session>());
		Session& session = *sessions.back();
		session.UseCard(test.card);
		for (const auto& [name, value] : sSway->ClientEnvironment())
			session.SetEnv(name, value);
		session.SetEnv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + session.Path("no-bus"));
		running.push_back(session.Start("alert \"OK\"\nalert \"Quit\"\nwait\n"));
	}
	xwindow::Environment environment = sSway->ClientEnvironment();
	environment.emplace_back("SIM_CARD", "auto");
	environment.emplace_back("SIM_SETTINGS", fSession.Path("settings"));
	environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + fSession.Path("no-bus"));
	xwindow::ToolResult login = xwindow::RunTool({"sh", "-c", "exec \"$0\" 2>&1",
		std::string(BIVISOR_BINARY_DIR) + "/bivisor-apply-default"}, environment);
	for (size_t i = 0; i < running.size(); i++) {
		SCOPED_TRACE(cases[i].card);
		RunResult run = sessions[i]->Finish(running[i], 30);
		EXPECT_EQ(run.status, cases[i].status) << run.errors;
		EXPECT_EQ(ProgramErrors(run.errors), cases[i].errors);
	}
	kill(sSway->Pid(), SIGCONT);
	EXPECT_EQ(login.status, 2);
	EXPECT_EQ(login.output, "bivisor-apply-default: " + offers + "\n");
}


TEST_F(WlrootsTest, StoppedPastTheEndOfATestTheCompositorGetsTheWayBackOnceItGoesOn)
{
	testsupport::ExpectTheWayBackWaitsForAStoppedCompositor(fSession,
		"wait\npick \"Resolution\" \"1024x768\"\nclick \"Switch Head\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 60000\n", sSway->Pid(),
		[] { return sSway->Outputs(); });
}


// Last, as it ends the suite's compositor, which is started again for any test after it.
TEST_F(WlrootsTest, KilledDuringATestTheCompositorEndsTheProgramAsALostScreen)
{
	std::string socket;
	for (const auto& [name, value] : sSway->ClientEnvironment()) {
		if (name == "WAYLAND_DISPLAY")
			socket = value;
	}
	testsupport::ExpectAKilledCompositorEndsTheProgram(fSession,
		"wait\npick \"Resolution\" \"1024x768\"\nclick \"Switch Head\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 60000\n", sSway->Pid(),
		{"SIM_CARD: wlroots: the Wayland compositor \"" + socket + "\" went away\n"});
	delete sSway;
	sSway = testsupport::SwayServer::Start(2, &sWhy).release();
}
