// Where the desktop puts the program's windows as the user changes modes: the window stays on
// the heads after a smaller mode, and the alerts and the About box sit on the head that holds
// the window, never across two heads.
#include "Harness.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const std::string kTitle = "Bivisor Setup";
const int kAlertWidth = 310;
const int kBorder = 5;

}	// namespace


TEST(DesktopPlacement, TheWindowStaysOnTheHeadsAndDialogsSitOnItsHead)
{
	Session session;
	RunResult run = session.Run(
		"wait\npick \"Resolution\" \"640x480\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n"
		"dump \"vga.json\"\n"
		"click \"Dual Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n"
		"menu \"File\" \"About\"\nwait\ndump \"dual.json\"\nalert \"Cool!\"\nwait\n"
		"click \"Switch Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n"
		"menu \"File\" \"About\"\nwait\ndump \"switch.json\"\nalert \"Cool!\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;

	json vga = session.Dump("vga.json");
	const json& frame = FindWindow(vga, kTitle)->at("frame");
	EXPECT_GE(frame[0].get<int>() - kBorder, 0);
	EXPECT_LE(frame[2].get<int>() + kBorder, 639);
	EXPECT_EQ(frame[1], 200) << "a window that fits in height was moved down or up";

	// The window's left part is the primary head in dual mode and the secondary in switch
	// mode; either way the dialog is centred on the 640 pixels of that head.
	for (const char* name : {"dual.json", "switch.json"}) {
		json dump = session.Dump(name);
		EXPECT_EQ(dump.at("workspaces")[0].at("mode").at("virtual_width"), 1280) << name;
		const json& alert = dump.at("windows")[0];
		ASSERT_EQ(alert.at("kind"), "alert") << name;
		EXPECT_EQ(alert.at("frame")[0], (640 - kAlertWidth) / 2) << name;
		EXPECT_EQ(alert.at("frame")[2], (640 - kAlertWidth) / 2 + kAlertWidth - 1) << name;
	}
}
