// The guard process: what it restores, and when, for what the program told it: at the close
// of its channel (the program's end) while armed, and at the deadline when the program is
// late, which it then tells; and the screen's lock, which one guard at a time holds.
#include "guard/GuardProcess.h"

#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

enum Step { kArmA, kArmB, kArmSoon, kDueSoon, kDueLater, kWaitForRestore, kDisarm,
	kTerminate };

struct GuardCase {
	const char* name;
	std::vector<Step> steps;
	std::string restored;	// every restore, "HELD|SET;" each; "" for none
};


std::string
MakeFolder()
{
	std::string folder = (std::filesystem::temp_directory_path() / "bivisor-guard-XXXXXX")
		.string();
	EXPECT_NE(mkdtemp(folder.data()), nullptr);
	return folder;
}


// Starts the guard on a screen key of the test's own, so that tests running side by side
// take locks of their own.
void
StartGuard(GuardProcess& guard, const std::string& folder, GuardProcess::Restore restore)
{
	std::string error;
	ASSERT_EQ(guard.Start(std::move(restore), &error), B_OK) << error;
	guard.SetScreen("test-" + folder);
}


// Ends the guard as the program's end would, and returns once it has ended by itself.
void
EndGuard(GuardProcess& guard)
{
	pid_t pid = guard.Pid();
	guard.Close();
	int status = 0;
	EXPECT_EQ(waitpid(pid, &status, 0), pid);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the guard did not end itself";
}


// Runs the steps against a guard whose restore appends what it was given to a file, ends it,
// and returns what was restored.
std::string
Restored(const std::vector<Step>& steps)
{
	std::string folder = MakeFolder();
	std::string file = folder + "/restored";
	testsupport::FolderWatch watch(folder);
	GuardProcess guard;
	StartGuard(guard, folder, [file](const std::string& held, const std::string& set) {
		std::ofstream(file, std::ios::app) << held << "|" << set << ";";
		return GuardProcess::kPutBack;
	});
	for (Step step : steps) {
		if (step == kArmA || step == kArmB || step == kArmSoon) {
			int64 due = GuardProcess::Now() + (step == kArmSoon ? 50 : 60000);
			EXPECT_EQ(guard.Arm(due, step == kArmB ? "layout B" : "layout A"), B_OK);
		} else if (step == kDueSoon || step == kDueLater)
			guard.Due(GuardProcess::Now() + (step == kDueSoon ? 50 : 60000), "tried");
		else if (step == kWaitForRestore) {
			EXPECT_TRUE(watch.WaitUntil([&] { return std::filesystem::exists(file); }));
			EXPECT_EQ(guard.LateOutcome(5000), GuardProcess::kPutBack);
		} else if (step == kDisarm)
			guard.Disarm();
		else
			kill(guard.Pid(), SIGTERM);
	}
	EndGuard(guard);
	std::string restored = testsupport::ReadFile(file);
	std::filesystem::remove_all(folder);
	return restored;
}

}	// namespace


TEST(GuardProcess, PutsBackWhatItHoldsAtTheEndOfItsChannelOrAtTheDeadline)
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
		{"armed again: its own deadline", {kArmA, kDueSoon, kArmB}, "layout B|;"},
		{"past the deadline of the arm, told nothing since", {kArmSoon, kWaitForRestore},
			"layout A|;"},
		{"past the deadline, once", {kArmA, kDueSoon, kWaitForRestore}, "layout A|tried;"},
		{"a deadline while disarmed", {kDueSoon}, ""},
	};
	for (const GuardCase& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Restored(c.steps), c.restored);
	}
}


// The first guard's restore tells that it has begun, then waits until the test opens a FIFO,
// so that the lock can be asked for while a guard whose program has ended still restores.
TEST(GuardProcess, OneGuardAtATimeHoldsTheScreenUntilItsStateIsBack)
{
	std::string folder = MakeFolder();
	std::string begun = folder + "/begun";
	std::string go = folder + "/go";
	ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
	testsupport::FolderWatch watch(folder);
	GuardProcess first;
	StartGuard(first, folder, [begun, go](const std::string&, const std::string&) {
		std::ofstream(begun) << "begun";
		close(open(go.c_str(), O_RDONLY));
		return GuardProcess::kNotPutBack;
	});
	GuardProcess second;
	StartGuard(second, folder, [](const std::string&, const std::string&) {
		return GuardProcess::kPutBack;
	});
	int64 later = GuardProcess::Now() + 60000;

	ASSERT_EQ(first.Arm(later, "first"), B_OK);
	EXPECT_EQ(second.Arm(later, "second"), B_BUSY);
	EXPECT_EQ(first.Arm(later, "first again"), B_OK) << "a guard's own lock is no refusal";
	first.Disarm();
	EXPECT_EQ(second.Arm(later, "second"), B_OK);
	EXPECT_EQ(first.Arm(later, "first"), B_BUSY);
	second.Disarm();

	ASSERT_EQ(first.Arm(later, "first"), B_OK);
	pid_t firstPid = first.Pid();
	first.Close();
	ASSERT_TRUE(watch.WaitUntil([&] { return std::filesystem::exists(begun); }));
	EXPECT_EQ(second.Arm(later, "second"), B_BUSY) << "the lock went before the state was back";
	close(open(go.c_str(), O_WRONLY));
	EXPECT_EQ(waitpid(firstPid, nullptr, 0), firstPid);
	EXPECT_EQ(second.Arm(later, "second"), B_OK);
	second.Disarm();
	EndGuard(second);
	std::filesystem::remove_all(folder);
}


TEST(GuardProcess, AStoppedGuardIsNoAnswerAndALateRestoreThatFailedIsTold)
{
	std::string folder = MakeFolder();
	GuardProcess guard;
	StartGuard(guard, folder, [](const std::string&, const std::string&) {
		return GuardProcess::kNotPutBack;
	});
	ASSERT_EQ(guard.Arm(GuardProcess::Now() + 20, "held"), B_OK);
	EXPECT_EQ(guard.LateOutcome(5000), GuardProcess::kNotPutBack);

	kill(guard.Pid(), SIGSTOP);
	EXPECT_EQ(guard.Arm(GuardProcess::Now() + 60000, "held"), B_NOT_ALLOWED);
	kill(guard.Pid(), SIGCONT);
	EXPECT_EQ(guard.Arm(GuardProcess::Now() + 60000, "held"), B_OK)
		<< "the answer to the arm given up was taken for this one's";
	guard.Disarm();
	EndGuard(guard);
	std::filesystem::remove_all(folder);
}
