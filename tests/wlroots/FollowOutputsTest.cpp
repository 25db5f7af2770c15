// The autostart entry's command on a wlroots compositor: each head the compositor adds makes
// another set of monitors, whose saved layout comes back, and the command ends with the
// compositor. Outputs added at run time stay, so the case has a sway of its own. The
// follower takes one change after the other, so once it has read the defaults for the next
// set it has set what it set for the one before. It starts on the layout saved for the
// heads there are, so that its start sets nothing that a head added at once would race.
#include "e2e/Harness.h"
#include "support/AutostartEntry.h"
#include "support/Compositors.h"
#include "support/ProgramFiles.h"
#include "support/ReadWatch.h"
#include "support/XorgServer.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

using namespace e2e;

namespace {

// The defaults of an entry saved again for its monitors and more outputs, each with the same
// monitor as the entry's last.
void
SaveAlsoWith(const std::string& file, const std::vector<std::string>& outputs, const json& first)
{
	json stored = json::parse(testsupport::ReadFile(file));
	json monitors = first.at("monitors");
	json added = monitors.back();
	for (const std::string& output : outputs) {
		added["output"] = output;
		monitors.push_back(added);
	}
	stored["screens"].push_back({{"monitors", monitors}, {"workspaces", first.at("workspaces")}});
	std::ofstream(file) << stored.dump();
}

}	// namespace


TEST(FollowOutputsTest, AHeadAddedBringsTheLayoutSavedForTheNewSet)
{
	std::string why = "sway on the headless backend needs root (it runs as nobody) and sway";
	std::unique_ptr<testsupport::SwayServer> sway;
	if (geteuid() == 0 && xwindow::OnPath("sway"))
		sway = testsupport::SwayServer::Start(2, &why);
	if (sway == nullptr) {
		if (testsupport::XorgRequired())
			FAIL() << why;
		GTEST_SKIP() << why;
	}
	sway->Arrange("1280x720");
	Session session;
	std::string settings = session.Path("settings");
	std::string stored = settings + "/screens.json";
	session.UseCard("wlroots");
	session.SetEnv("SIM_SETTINGS", settings);
	xwindow::Environment environment = sway->ClientEnvironment();
	for (const auto& [name, value] : environment)
		session.SetEnv(name, value);
	const std::string save = "wait\nclick \"save\"\nalert \"Yes\"\nwait\n";
	RunResult run = session.Run("wait\npick \"Resolution\" \"1024x768\"\n" + save);
	ASSERT_EQ(run.status, 0) << run.errors;
	json small = json::parse(testsupport::ReadFile(stored)).at("screens")[0];
	json told = json::parse(sway->Swaymsg({"-r", "-t", "get_outputs"}));
	ASSERT_FALSE(told.empty());
	std::string make = told[0].at("make");
	EXPECT_EQ(small.at("monitors")[0].at("maker").get<std::string>().rfind(make, 0), 0u)
		<< "each monitor is saved by the words the compositor tells it by";
	sway->Arrange("1280x720");
	run = session.Run("wait\nclick \"Switch Head\"\n" + save);
	ASSERT_EQ(run.status, 0) << run.errors;
	SaveAlsoWith(stored, {"HEADLESS-3", "HEADLESS-4"}, small);

	environment.emplace_back("SIM_SETTINGS", settings);
	environment.emplace_back("DISPLAY", "");
	environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + session.Path("no-bus"));
	testsupport::ReadWatch reads(settings, "screens.json");
	xwindow::Child follower(testsupport::AutostartCommand(), environment,
		session.Path("follower.log"));
	ASSERT_TRUE(reads.WaitForMore(0));
	auto addHead = [&] {
		int before = reads.Reads();
		sway->Swaymsg({"create_output"});
		ASSERT_TRUE(reads.WaitForMore(before)) << "the follower did not look at the heads";
	};
	// The screen shows the saved layout at the start. A change by hand, then a set with
	// nothing saved: both are left as they are.
	sway->Arrange("1280x720");
	addHead();
	testsupport::OutputPlaces three = sway->Outputs();
	EXPECT_EQ(three.at("HEADLESS-1"), "1280x720+0+0");
	EXPECT_EQ(three.at("HEADLESS-2"), "1280x720+1280+0");
	addHead();
	addHead();
	testsupport::OutputPlaces four = sway->Outputs();
	EXPECT_EQ(four.at("HEADLESS-1"), "1024x768+0+0") << "the layout saved for four";
	EXPECT_EQ(four.at("HEADLESS-2"), "1024x768+1024+0");

	sway.reset();
	EXPECT_EQ(follower.Wait(10), 0);
	EXPECT_EQ(testsupport::ReadFile(session.Path("follower.log")), "");
}
