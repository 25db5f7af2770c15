// The guard process: what it restores, and when, for what the program told it: at the close
// of the pipe (the program's end) while armed, and at the deadline when the program is late.
#include "guard/GuardProcess.h"

#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

enum Step { kArmA, kArmB, kDueSoon, kDueLater, kWaitForRestore, kDisarm, kTerminate };

struct GuardCase {
	const char* name;
	std::vector<Step> steps;
	std::string restored;	// every restore, "HELD|SET;" each; "" for none
};


// Runs the steps against a guard whose restore appends what it was given to a file, closes
// the pipe as the program's end would, and returns what was restored once the guard ended.
std::string
Restored(const std::vector<Step>& steps)
{
	std::string folder = (std::filesystem::temp_directory_path() / "bivisor-guard-XXXXXX")
		.string();
	EXPECT_NE(mkdtemp(folder.data()), nullptr);
	std::string file = folder + "/restored";
	testsupport::FolderWatch watch(folder);
	GuardProcess guard;
	std::string error;
	EXPECT_EQ(guard.Start([file](const std::string& held, const std::string& set) {
		std::ofstream(file, std::ios::app) << held << "|" << set << ";";
	}, -1, &error), B_OK) << error;
	for (Step step : steps) {
		if (step == kArmA || step == kArmB)
			guard.Arm(step == kArmA ? "layout A" : "layout B");
		else if (step == kDueSoon || step == kDueLater)
			guard.Due(GuardProcess::Now() + (step == kDueSoon ? 50 : 60000), "tried");
		else if (step == kWaitForRestore)
			EXPECT_TRUE(watch.WaitUntil([&] { return std::filesystem::exists(file); }));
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
	std::filesystem::remove_all(folder);
	return restored;
}

}	// namespace


TEST(GuardProcess, PutsBackWhatItHoldsAtTheEndOfThePipeOrAtTheDeadline)
{
	const std::vector<GuardCase> cases = {
		{"never armed", {}, ""},
		{"armed", {kArmA}, "layout A|;"},
		{"disarmed", {kArmA, kDisarm}, ""},
		{"armed again", {kArmA, kArmB}, "layout B|;"},
		{"armed after a disarm", {kArmA, kDisarm, kArmB}, "layout B|;"},
		{"asked to end while armed", {kArmA, kTerminate}, "layout A|;"},
		{"ended before the deadline", {kArmA, kDueLater}, "layout A|tried;"},
		{"disarmed before the deadline", {kArmA, kDueLater, kDisarm}, ""},
		{"armed again: no deadline", {kArmA, kDueSoon, kArmB}, "layout B|;"},
		{"past the deadline, once", {kArmA, kDueSoon, kWaitForRestore}, "layout A|tried;"},
		{"a deadline while disarmed", {kDueSoon}, ""},
	};
	for (const GuardCase& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Restored(c.steps), c.restored);
	}
}
