// What the autostart entry runs at login: the stored default of the current workspace put on
// the screen again, without a window, and nothing changed when none is stored.
#include "RandrFixture.h"

#include "xwindow/Process.h"

using namespace randrtest;

namespace {

const std::string kApplyDefault = std::string(BIVISOR_BINARY_DIR)
	+ "/bivisor-apply-default";


xwindow::ToolResult
ApplyDefault(const std::string& display, const std::string& settings)
{
	return xwindow::RunTool({kApplyDefault},
		{{"SIM_CARD", "randr:" + display}, {"SIM_SETTINGS", settings}});
}

}	// namespace


TEST_F(RandrTest, AtLoginTheSavedDefaultComesBackAndNothingChangesWithoutOne)
{
	TwoOutputsOneLit();
	ScreenState before = Screen();
	std::string settings = fSession.Path("settings");
	EXPECT_EQ(ApplyDefault(fX->Display(), settings).status, 0);
	EXPECT_EQ(Screen(), before) << "nothing was stored";

	RunResult save = fSession.Run("wait\npick \"Resolution\" \"800x600\"\nclick \"Dual Head\"\n"
		"wait\nclick \"save\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(save.status, 0) << save.errors;
	ScreenState saved = Screen();
	ASSERT_NE(saved, before);

	// The next session starts in another layout, as the login screen may leave it.
	Xrandr({"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "1024x768"});
	ASSERT_EQ(Screen(), before);
	EXPECT_EQ(ApplyDefault(fX->Display(), settings).status, 0);
	EXPECT_EQ(Screen(), saved);
	EXPECT_EQ(ApplyDefault(fX->Display(), settings).status, 0);
	EXPECT_EQ(Screen(), saved) << "applying it again changes nothing";
}


TEST_F(RandrTest, TheLoginStepRefusesTheSimulatedCard)
{
	xwindow::ToolResult simulated = xwindow::RunTool({kApplyDefault},
		{{"SIM_CARD", "dualhead-tv"}, {"SIM_SETTINGS", fSession.Path("settings")}});
	EXPECT_EQ(simulated.status, 2);
}


// A default belongs to the monitors it was saved with: another monitor on the same output
// (another serial) is left as it is, and the simulated card's saves never reach the screen.
TEST_F(RandrTest, AtLoginADefaultIsOnlyPutOnTheMonitorsItWasSavedFor)
{
	TwoOutputsOneLit();
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(1));
	std::string settings = fSession.Path("settings");
	RunResult save = fSession.Run("wait\npick \"Resolution\" \"800x600\"\nclick \"Dual Head\"\n"
		"wait\nclick \"save\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(save.status, 0) << save.errors;
	ScreenState saved = Screen();
	Session simulated;
	simulated.SetEnv("SIM_SETTINGS", settings);
	RunResult other = simulated.Run("wait\npick \"Resolution\" \"1280x1024\"\nwait\n"
		"click \"save\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(other.status, 0) << other.errors;
	EXPECT_NE(testsupport::ReadFile(settings + "/screens.json").find("\"maker\": \"BVS\""),
		std::string::npos);

	Xrandr({"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "1024x768"});
	ScreenState undocked = Screen();
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(2));
	EXPECT_EQ(ApplyDefault(fX->Display(), settings).status, 0);
	EXPECT_EQ(Screen(), undocked) << "another monitor";
	SetOutputProperty("DUMMY0", "EDID", 8, Edid(1));
	EXPECT_EQ(ApplyDefault(fX->Display(), settings).status, 0);
	EXPECT_EQ(Screen(), saved) << "the monitor it was saved for";
}


// A layout that is none of the head modes is not the saved one, even where the primary shows
// the saved mode: a saved single head turns the second head off.
TEST_F(RandrTest, AtLoginALayoutOfOtherSizesIsNotTakenForTheSavedSingleHead)
{
	TwoOutputsOneLit();
	std::string settings = fSession.Path("settings");
	RunResult save = fSession.Run("wait\nclick \"save\"\nalert \"Yes\"\nwait\n");
	ASSERT_EQ(save.status, 0) << save.errors;
	ScreenState saved = Screen();
	Xrandr({"--addmode", "DUMMY1", "800x600"});
	Xrandr({"--output", "DUMMY1", "--mode", "800x600", "--right-of", "DUMMY0"});
	ASSERT_NE(Screen(), saved);
	EXPECT_EQ(ApplyDefault(fX->Display(), settings).status, 0);
	EXPECT_EQ(Screen(), saved);
}
