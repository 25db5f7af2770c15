// The autostart entry's command stays for the session: each time the monitors connected
// change, the layout saved for the new set comes back, and nothing else is ever set. Another
// monitor on a connector is another EDID; the dummy driver's outputs connect once a CRTC has
// shown them.
#include "RandrFixture.h"

#include "support/AutostartEntry.h"
#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"
#include "support/ReadWatch.h"
#include "xwindow/Process.h"

using namespace randrtest;

namespace {

class FollowTest : public RandrTest {
protected:
	void SetUp() override
	{
		RandrTest::SetUp();
		fSettings = fSession.Path("settings");
		fSession.SetEnv("SIM_SETTINGS", fSettings);
	}

	// The entry's command in a session of the test's X server alone.
	std::unique_ptr<xwindow::Child> StartFollower(const std::string& log)
	{
		return std::make_unique<xwindow::Child>(testsupport::AutostartCommand(),
			xwindow::Environment{{"DISPLAY", fX->Display()}, {"WAYLAND_DISPLAY", ""},
				{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + fSession.Path("no-bus")},
				{"SIM_SETTINGS", fSettings}}, fSession.Path(log));
	}

	ScreenState Save(const std::string& steps)
	{
		RunResult save = fSession.Run("wait\n" + steps + "wait\nclick \"save\"\n"
			"alert \"Yes\"\nwait\n");
		EXPECT_EQ(save.status, 0) << save.errors;
		return Screen();
	}

	// Waits, on the screen's own notifications, until it shows the state.
	::testing::AssertionResult Becomes(const ScreenState& expected, ChangeWatch& watch)
	{
		auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		size_t seen = watch.Changes().size();
		while (Screen() != expected) {
			if (!watch.WaitForMore(seen, deadline))
				return ::testing::AssertionFailure() << "the screen shows " << Screen();
			seen = watch.Changes().size();
		}
		return ::testing::AssertionSuccess();
	}

	// Puts another monitor on DUMMY0 and waits until the follower has read the defaults for
	// the new set.
	void PutMonitor(uint8_t serial, testsupport::ReadWatch& reads)
	{
		int before = reads.Reads();
		SetOutputProperty("DUMMY0", "EDID", 8, Edid(serial));
		ASSERT_TRUE(reads.WaitForMore(before)) << "the follower did not look at the monitors";
	}

	std::string fSettings;
};

}	// namespace


TEST_F(FollowTest, EachSetOfMonitorsGetsItsSavedLayoutAndNothingElseIsChanged)
{
	TwoOutputsOneLit();
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(1));
	ScreenState dual = Save("pick \"Resolution\" \"800x600\"\nclick \"Dual Head\"\n");
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(2));
	ScreenState single = Save("click \"Single Head\"\n");
	ASSERT_NE(single, dual);
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(1));
	Xrandr({"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "1024x768"});

	ChangeWatch watch(fX->Display());
	testsupport::ReadWatch reads(fSettings, "screens.json");
	std::unique_ptr<xwindow::Child> follower = StartFollower("follower.log");
	EXPECT_TRUE(Becomes(dual, watch)) << "at the start, as at login";

	// A change by hand, then a monitor with nothing saved: both are left as they are.
	Xrandr({"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "1024x768"});
	ScreenState byHand = Screen();
	PutMonitor(3, reads);
	EXPECT_EQ(Screen(), byHand);

	PutMonitor(2, reads);
	EXPECT_TRUE(Becomes(single, watch)) << "the set saved with monitor 2";
	PutMonitor(1, reads);
	EXPECT_TRUE(Becomes(dual, watch)) << "back to monitor 1";

	// A third monitor plugged in, shown by hand: a set with nothing saved.
	Xrandr({"--addmode", "DUMMY2", "800x600"});
	int before = reads.Reads();
	Xrandr({"--output", "DUMMY2", "--mode", "800x600", "--right-of", "DUMMY1"});
	ASSERT_TRUE(reads.WaitForMore(before));
	ScreenState plugged = Screen();
	EXPECT_EQ(Place(plugged, "DUMMY2"), "800x600+1600+0 normal");
	EXPECT_EQ(Place(plugged, "DUMMY0"), Place(dual, "DUMMY0"));

	// The session ends with its X server.
	fX.reset();
	EXPECT_EQ(follower->Wait(10), 0);
	EXPECT_EQ(testsupport::ReadFile(fSession.Path("follower.log")), "");
}


TEST_F(FollowTest, OneFollowsEachScreenAndNoneActsDuringATest)
{
	TwoOutputsOneLit();
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(2));
	ScreenState dual = Save("pick \"Resolution\" \"800x600\"\nclick \"Dual Head\"\n");
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(1));
	Xrandr({"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "1024x768"});
	ScreenState before = Screen();

	testsupport::ReadWatch reads(fSettings, "screens.json");
	std::unique_ptr<xwindow::Child> follower = StartFollower("follower.log");
	ASSERT_TRUE(reads.WaitForMore(0));
	std::unique_ptr<xwindow::Child> second = StartFollower("second.log");
	EXPECT_EQ(second->Wait(10), 0);
	EXPECT_EQ(Lines(testsupport::ReadFile(fSession.Path("second.log")), "followed already"), 1u);

	testsupport::FolderWatch folder(fSession.Folder());
	Running test;
	ASSERT_TRUE(fSession.StartUntilSet("wait\npick \"Resolution\" \"1024x768\"\n"
		"click \"Dual Head\"\nwait\nclick \"test\"\nalert \"OK\"\nwait\n", &test));
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(2));
	EXPECT_TRUE(folder.WaitUntil([&] {
		return Lines(testsupport::ReadFile(fSession.Path("follower.log")),
			"a test is under way") == 1;
	}));
	RunResult run = fSession.Finish(test);
	EXPECT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Screen(), before) << "the test put back what it found";
	EXPECT_NE(Screen(), dual);
}
