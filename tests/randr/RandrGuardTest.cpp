// Whatever ends the program while a mode is under test on a real screen, the layout from
// before comes back within a second, as seen from outside.
#include "RandrFixture.h"

#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"

#include <csignal>
#include <cstdio>
#include <cstring>

using namespace randrtest;

TEST_F(RandrTest, EndedDuringATestInAnyWayThePreviousLayoutIsBackWithinASecond)
{
	TwoOutputsOneLit();
	ScreenState before = Screen();
	// SIGABRT stands for a crash; SIGTERM is answered by the program itself.
	for (int signal : {SIGKILL, SIGABRT, SIGTERM}) {
		SCOPED_TRACE(strsignal(signal));
		testsupport::FolderWatch folder(fSession.Folder());
		ChangeWatch watch(fX->Display());
		Running running = fSession.Start("wait\npick \"Resolution\" \"800x600\"\n"
			"click \"Dual Head\"\nwait\nclick \"test\"\nalert \"OK\"\nwait 15000\n");
		std::string trace = fSession.TracePath(running);
		ASSERT_TRUE(folder.WaitUntil([&] {
			return testsupport::ReadFile(trace).find("\"set_mode\"") != std::string::npos;
		}));
		ASSERT_NE(Screen(), before) << "the tried mode is not on the screen";

		size_t seen = watch.Changes().size();
		kill(running.pid, signal);
		auto killed = std::chrono::steady_clock::now();
		auto deadline = killed + std::chrono::seconds(1);
		bool back = false;
		while (!(back = Screen() == before) && watch.WaitForMore(seen, deadline))
			seen = watch.Changes().size();
		auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
			std::chrono::steady_clock::now() - killed);
		EXPECT_TRUE(back) << "after " << took.count() << " ms: " << Screen();
		std::printf("%s: the previous layout was back %lld ms after the signal\n",
			strsignal(signal), static_cast<long long>(took.count()));
		RunResult run = fSession.Finish(running);
		if (signal == SIGTERM) {
			EXPECT_EQ(run.status, 0) << run.errors;
		}
	}
}
