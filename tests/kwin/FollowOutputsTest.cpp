// The autostart entry's command on KWin: it stays to follow the output devices and ends with
// KWin. KWin's virtual backend adds no output at run time, so the case has a KWin of its
// own, which it stops. The defaults are saved for other monitors only, so that once the
// follower has read them it asks KWin nothing more before it waits.
#include "e2e/Harness.h"
#include "support/AutostartEntry.h"
#include "support/Compositors.h"
#include "support/ProgramFiles.h"
#include "support/ReadWatch.h"
#include "support/XorgServer.h"

#include <gtest/gtest.h>

using namespace e2e;


TEST(FollowOutputsTest, OnKwinTheFollowerWaitsForTheOutputsAndEndsWithKwin)
{
	std::string why = "the KWin tests need kwin_wayland, dbus-run-session and kscreen-doctor";
	std::unique_ptr<testsupport::KwinServer> kwin;
	if (xwindow::OnPath("kwin_wayland") && xwindow::OnPath("dbus-run-session")
		&& xwindow::OnPath("kscreen-doctor"))
		kwin = testsupport::KwinServer::Start(2, 1024, 768, &why);
	if (kwin == nullptr) {
		if (testsupport::XorgRequired())
			FAIL() << why;
		GTEST_SKIP() << why;
	}
	Session session;
	std::string settings = session.Path("settings");
	std::string stored = settings + "/screens.json";
	session.UseCard("kwin");
	xwindow::Environment environment = kwin->ClientEnvironment();
	for (const auto& [name, value] : environment)
		session.SetEnv(name, value);
	RunResult save = session.Run("wait\nclick \"Switch Head\"\nwait\nclick \"save\"\n"
		"alert \"Yes\"\nwait\n");
	ASSERT_EQ(save.status, 0) << save.errors;
	json defaults = json::parse(testsupport::ReadFile(stored));
	for (json& monitor : defaults["screens"][0]["monitors"])
		monitor["output"] = "Elsewhere-" + monitor["output"].get<std::string>();
	testsupport::WriteFile(stored, defaults.dump());

	environment.emplace_back("SIM_SETTINGS", settings);
	environment.emplace_back("DISPLAY", "");
	testsupport::ReadWatch reads(settings, "screens.json");
	xwindow::Child follower(testsupport::AutostartCommand(), environment,
		session.Path("follower.log"));
	ASSERT_TRUE(reads.WaitForMore(0));

	kwin.reset();
	EXPECT_EQ(follower.Wait(10), 0);
	EXPECT_EQ(testsupport::ReadFile(session.Path("follower.log")), "");
}
