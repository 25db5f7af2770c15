// The program on KWin (its virtual backend, two outputs of one size, on a session bus of its
// own) through SIM_CARD=kwin and auto: what each head mode does to the outputs, that a test
// puts back exactly the outputs it found, the guard after kill -9, which card auto takes,
// and the login step. The outputs are read from outside, through kscreen-doctor.
#include "e2e/Harness.h"
#include "support/Compositors.h"
#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"
#include "support/XorgServer.h"

#include <gtest/gtest.h>

using namespace e2e;
using testsupport::OutputPlaces;

namespace {

class KwinTest : public ::testing::Test {
protected:
	static void SetUpTestSuite()
	{
		if (xwindow::OnPath("kwin_wayland") && xwindow::OnPath("dbus-run-session")
			&& xwindow::OnPath("kscreen-doctor"))
			sKwin = testsupport::KwinServer::Start(2, 1024, 768, &sWhy).release();
		else
			sWhy = "the KWin tests need kwin_wayland, dbus-run-session and kscreen-doctor";
	}

	static void TearDownTestSuite()
	{
		delete sKwin;
		sKwin = nullptr;
	}

	void SetUp() override
	{
		if (sKwin == nullptr) {
			if (testsupport::XorgRequired())
				FAIL() << sWhy;
			GTEST_SKIP() << sWhy;
		}
		ASSERT_NO_FATAL_FAILURE(PutSideBySide());
		fSession.UseCard("kwin");
		for (const auto& [name, value] : sKwin->ClientEnvironment())
			fSession.SetEnv(name, value);
	}

	// kscreen-doctor now and then never ends after turning an output on, so it is asked to
	// only when a case failed with one off.
	static void PutSideBySide()
	{
		std::vector<std::string> settings = {"output.Virtual-0.position.0,0",
			"output.Virtual-0.priority.1", "output.Virtual-1.position.1024,0",
			"output.Virtual-1.priority.2"};
		for (const auto& [name, place] : sKwin->Outputs()) {
			if (place == "off")
				settings.push_back("output." + name + ".enable");
		}
		int status = -1;
		sKwin->KscreenDoctor(settings, &status);
		ASSERT_EQ(status, 0);
		ASSERT_EQ(sKwin->Outputs(), kSideBySide);
	}

	static const json& View(const json& dump, const std::string& label)
	{
		const json* view = FindView(dump.at("windows")[0].at("views"), label);
		if (view == nullptr)
			throw std::runtime_error("no view " + label);
		return *view;
	}

	// The login step on the stored defaults of the session; its status and stderr.
	xwindow::ToolResult ApplyDefault()
	{
		xwindow::Environment environment = sKwin->ClientEnvironment();
		environment.emplace_back("SIM_CARD", "auto");
		environment.emplace_back("SIM_SETTINGS", fSession.Path("settings"));
		environment.emplace_back("SIM_DISPLAY", "headless");
		return xwindow::RunTool({"sh", "-c", "exec \"$0\" 2>&1", std::string(BIVISOR_BINARY_DIR)
			+ "/bivisor-apply-default"}, environment);
	}

	static const OutputPlaces kSideBySide;
	static testsupport::KwinServer* sKwin;
	static std::string sWhy;
	Session fSession;
};

const OutputPlaces KwinTest::kSideBySide = {{"Virtual-0", "1024x768+0+0"},
	{"Virtual-1", "1024x768+1024+0"}};
testsupport::KwinServer* KwinTest::sKwin = nullptr;
std::string KwinTest::sWhy;

}	// namespace


// Each virtual output lists the one mode it was made with; KWin keeps its own depth and has
// no TV encoder.
TEST_F(KwinTest, TheOutputsAreReadAsDualHeadWithTheirOneModeInOneDepthWithoutTv)
{
	RunResult run = fSession.Run("wait\ndump \"start.json\"\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	json dump = fSession.Dump("start.json");
	EXPECT_EQ(View(dump, "Dual Head").at("value"), 1);
	EXPECT_EQ(ItemLabels(View(dump, "Resolution").at("menu")),
		std::vector<std::string>{"1024x768"});
	EXPECT_EQ(ItemLabels(View(dump, "Depth").at("menu")),
		std::vector<std::string>{"32 Bits/Pixel"});
	std::vector<json> tvItems = TvItems(dump.at("windows")[0]);
	EXPECT_FALSE(tvItems.empty());
	for (const json& item : tvItems)
		EXPECT_FALSE(item.at("enabled").get<bool>()) << item;
	EXPECT_EQ(sKwin->Outputs(), kSideBySide);
}


TEST_F(KwinTest, EachHeadModePlacesTheOutputsAndOpensAgainAsItself)
{
	struct Case {
		const char* button;
		const char* primary;
		const char* secondary;
	};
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
		OutputPlaces used = sKwin->Outputs();
		EXPECT_EQ(used, (OutputPlaces{{"Virtual-0", test.primary},
			{"Virtual-1", test.secondary}}));

		RunResult reopen = fSession.Run("wait\ndump \"reopened.json\"\n");
		ASSERT_EQ(reopen.status, 0) << reopen.errors;
		EXPECT_EQ(View(fSession.Dump("reopened.json"), test.button).at("value"), 1);
		EXPECT_EQ(sKwin->Outputs(), used);
	}
}


// A third output beside the card's two keeps its mode and place through every set and during
// a test and after it. On a KWin of its own, so that the other cases keep their two outputs.
TEST_F(KwinTest, AThirdOutputKeepsItsModeAndPlaceThroughEverySetAndATest)
{
	std::string why;
	std::unique_ptr<testsupport::KwinServer> kwin
		= testsupport::KwinServer::Start(3, 1024, 768, &why);
	ASSERT_NE(kwin, nullptr) << why;
	int status = -1;
	kwin->KscreenDoctor({"output.Virtual-0.position.0,0", "output.Virtual-0.priority.1",
		"output.Virtual-1.position.1024,0", "output.Virtual-1.priority.2",
		"output.Virtual-2.position.2048,100"}, &status);
	ASSERT_EQ(status, 0);
	const std::string kept = "1024x768+2048+100";
	ASSERT_EQ(kwin->Outputs().at("Virtual-2"), kept);
	for (const auto& [name, value] : kwin->ClientEnvironment())
		fSession.SetEnv(name, value);
	for (const char* button : {"Single Head", "Dual Head"}) {
		SCOPED_TRACE(button);
		RunResult use = fSession.Run("wait\nclick " + Quote(button)
			+ "\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n");
		ASSERT_EQ(use.status, 0) << use.errors;
		EXPECT_EQ(kwin->Outputs().at("Virtual-2"), kept);
		EXPECT_EQ(use.errors, "");
	}

	Running running;
	ASSERT_TRUE(fSession.StartUntilSet("wait\nclick \"Single Head\"\nwait\nclick \"test\"\n"
		"alert \"OK\"\nwait 15000\n", &running));
	OutputPlaces tried = kwin->Outputs();
	EXPECT_EQ(tried.at("Virtual-1"), "off");
	EXPECT_EQ(tried.at("Virtual-2"), kept);
	RunResult run = fSession.Finish(running);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(kwin->Outputs().at("Virtual-1"), "1024x768+1024+0");
	EXPECT_EQ(kwin->Outputs().at("Virtual-2"), kept);
}


// The primary is KWin's first output: made first by hand, Virtual-1 is the head the program
// puts on the left in dual head mode, and it keeps its place in KWin's order.
TEST_F(KwinTest, KwinsFirstOutputIsThePrimaryHead)
{
	int status = -1;
	sKwin->KscreenDoctor({"output.Virtual-1.priority.1", "output.Virtual-0.priority.2"},
		&status);
	ASSERT_EQ(status, 0);
	RunResult run = fSession.Run("wait\nclick \"Dual Head\"\nwait\nclick \"use\"\n"
		"alert \"Yes\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(sKwin->Outputs(), (OutputPlaces{{"Virtual-0", "1024x768+1024+0"},
		{"Virtual-1", "1024x768+0+0"}}));
	for (const json& output : sKwin->Layout())
		EXPECT_EQ(output.at("priority"), output.at("name") == "Virtual-1" ? 1 : 2) << output;
}


// Everything kscreen-doctor tells of the outputs (places, order, scale, rotation, modes)
// comes back, a scaled and turned output's too.
TEST_F(KwinTest, ATestPutsBackExactlyTheOutputsItFound)
{
	int status = -1;
	sKwin->KscreenDoctor({"output.Virtual-1.scale.2", "output.Virtual-1.rotation.left",
		"output.Virtual-1.position.1024,0"}, &status);
	ASSERT_EQ(status, 0);
	json before = sKwin->Layout();
	fSession.SetEnv("SIM_CLOCK", "virtual");
	RunResult run = fSession.Run("wait\nclick \"Switch Head\"\nwait\nclick \"test\"\n"
		"alert \"OK\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(sKwin->Layout(), before);
	EXPECT_EQ(run.Ops("set_mode").size(), 2u);
	sKwin->KscreenDoctor({"output.Virtual-1.scale.1", "output.Virtual-1.rotation.none"});
}


TEST_F(KwinTest, KilledDuringATestTheGuardPutsBackWhatWasThere)
{
	testsupport::ExpectGuardRestoresAfterKill(fSession,
		"wait\nclick \"Switch Head\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\n",
		[] { return sKwin->Outputs(); });
}


TEST_F(KwinTest, AutoTakesKwinsOutputManagement)
{
	fSession.UseCard("auto");
	RunResult run = fSession.Run("wait\nclick \"Clone Head\"\nwait\nclick \"use\"\n"
		"alert \"Yes\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(sKwin->Outputs(), (OutputPlaces{{"Virtual-0", "1024x768+0+0"},
		{"Virtual-1", "1024x768+0+0"}}));
}


// The program sets KWin's outputs for the session, so the login step puts a saved mode back;
// one the outputs cannot show is refused in one line and changes nothing.
TEST_F(KwinTest, AtLoginTheSavedDefaultComesBackAndOneTheOutputsCannotShowIsRefused)
{
	RunResult save = fSession.Run("wait\nclick \"Switch Head\"\nwait\nclick \"save\"\n"
		"alert \"Yes\"\nwait\n");
	ASSERT_EQ(save.status, 0) << save.errors;
	OutputPlaces saved = sKwin->Outputs();
	ASSERT_NE(saved, kSideBySide);
	sKwin->KscreenDoctor({"output.Virtual-0.position.0,0", "output.Virtual-1.position.1024,0"});
	ASSERT_EQ(sKwin->Outputs(), kSideBySide);
	xwindow::ToolResult login = ApplyDefault();
	EXPECT_EQ(login.status, 0) << login.output;
	EXPECT_EQ(sKwin->Outputs(), saved);

	std::string screens = fSession.Path("settings") + "/screens.json";
	json stored = json::parse(testsupport::ReadFile(screens));
	stored["screens"][0]["workspaces"][0]["h_display"] = 1280;
	stored["screens"][0]["workspaces"][0]["v_display"] = 1024;
	testsupport::WriteFile(screens, stored.dump());
	login = ApplyDefault();
	EXPECT_EQ(login.status, 1) << login.output;
	EXPECT_NE(login.output.find("bivisor-apply-default: the stored default cannot be set"),
		std::string::npos) << login.output;
	EXPECT_EQ(sKwin->Outputs(), saved);
}
