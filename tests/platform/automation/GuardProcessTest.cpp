// The guard process and the layout it holds: what it restores when the program's side of the
// pipe closes, whatever came before, and the text form that carries a layout to it.
#include "automation/GuardProcess.h"
#include "automation/ScreenGuard.h"

#include "support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

enum Step { kArmA, kArmB, kDisarm, kTerminate };

struct GuardCase {
	const char* name;
	std::vector<Step> steps;
	std::string restored;	// what the guard put back; "" for nothing
};


// Runs the steps against a guard whose restore writes what it held into a file, closes the
// pipe as the program's end would, and returns what was restored once the guard has ended.
std::string
Restored(const std::vector<Step>& steps)
{
	std::string pattern = (std::filesystem::temp_directory_path() / "bivisor-guard-XXXXXX")
		.string();
	EXPECT_NE(mkdtemp(pattern.data()), nullptr);
	std::string file = pattern + "/restored";
	GuardProcess guard;
	std::string error;
	EXPECT_EQ(guard.Start([file](const std::string& state) {
		testsupport::WriteFile(file, state);
	}, &error), B_OK) << error;
	for (Step step : steps) {
		if (step == kArmA || step == kArmB)
			guard.Arm(step == kArmA ? "layout A" : "layout B");
		else if (step == kDisarm)
			guard.Disarm();
		else
			kill(guard.Pid(), SIGTERM);
	}
	pid_t pid = guard.Pid();
	guard.Close();
	int status = 0;
	EXPECT_EQ(waitpid(pid, &status, 0), pid);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the guard did not end itself";
	std::string restored = testsupport::ReadFile(file);
	std::filesystem::remove_all(pattern);
	return restored;
}

}	// namespace


TEST(GuardProcess, PutsBackWhatItHoldsWhenThePipeClosesAndNothingOnceDisarmed)
{
	const std::vector<GuardCase> cases = {
		{"never armed", {}, ""},
		{"armed", {kArmA}, "layout A"},
		{"disarmed", {kArmA, kDisarm}, ""},
		{"armed again", {kArmA, kArmB}, "layout B"},
		{"armed after a disarm", {kArmA, kDisarm, kArmB}, "layout B"},
		{"asked to end while armed", {kArmA, kTerminate}, "layout A"},
	};
	for (const GuardCase& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Restored(c.steps), c.restored);
	}
}


TEST(ScreenGuard, ALayoutCrossesThePipeAsOneLineAndBadTextIsRefused)
{
	RandrLayout layout;
	layout.width = 3840;
	layout.height = 1080;
	layout.crtcs = {{0x3f, 0, 0, 0x51, XCB_RANDR_ROTATION_ROTATE_0, {0x41}},
		{0x40, 1920, 0, 0x52, XCB_RANDR_ROTATION_ROTATE_0, {0x42, 0x43}},
		{0x44, -20, 7, 0, XCB_RANDR_ROTATION_ROTATE_90, {}}};
	std::string text = LayoutText(layout);
	EXPECT_EQ(text.find('\n'), std::string::npos);
	RandrLayout read;
	ASSERT_TRUE(ParseLayoutText(text, &read));
	EXPECT_EQ(read, layout);

	for (const char* bad : {"", "3840", "3840 1080 1 63 0 0", "3840 1080 0 extra",
			"3840 1080 99999999 1", "3840 1080 1 63 0 0 81 1 5 x"}) {
		SCOPED_TRACE(bad);
		RandrLayout untouched = layout;
		EXPECT_FALSE(ParseLayoutText(bad, &untouched));
		EXPECT_EQ(untouched, layout);
	}
}
