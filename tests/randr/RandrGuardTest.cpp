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

		// Timed on the server's clock, from just before the signal to the last change that
		// brought the layout back, so that the test's own pauses are not counted.
		const size_t atKill = watch.Changes().size();
		size_t seen = atKill;
		uint32_t killed = watch.ServerTime();
		kill(running.pid, signal);
		auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		bool back = false;
		while (!(back = Screen() == before) && watch.WaitForMore(seen, deadline))
			seen = watch.Changes().size();
		ASSERT_TRUE(back) << Screen();
		std::vector<uint32_t> changes = watch.Changes();
		ASSERT_GT(changes.size(), atKill);
		uint32_t took = changes.back() - killed;
		EXPECT_LE(took, 1000u);
		std::printf("%s: the previous layout was back %u ms after the signal\n",
			strsignal(signal), took);
		RunResult run = fSession.Finish(running);
		if (signal == SIGTERM) {
			EXPECT_EQ(run.status, 0) << run.errors;
		}
	}
}
