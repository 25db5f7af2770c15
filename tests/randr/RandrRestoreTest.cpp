// What a test leaves on a real screen, read from outside with xrandr: the whole layout it
// found, whatever the layout was and whatever happened to the program, its guard, another
// program or the screen's modes meanwhile; and what a set does to the outputs that are not
// the two heads.
#include "RandrFixture.h"

#include "support/FolderWatch.h"
#include "xwindow/Process.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

using namespace randrtest;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kTestDual = "wait\npick \"Resolution\" \"800x600\"\nclick \"Dual Head\"\n"
	"wait\nclick \"test\"\nalert \"OK\"\n";


// The guard: the program's one child.
pid_t
GuardOf(pid_t program)
{
	std::string path = "/proc/" + std::to_string(program) + "/task/" + std::to_string(program)
		+ "/children";
	pid_t guard = -1;
	std::ifstream(path) >> guard;
	return guard;
}


// Waits until a process that is not our child has ended, at most `seconds`.
bool
WaitForEnd(pid_t pid, int seconds)
{
	int handle = int(syscall(SYS_pidfd_open, pid, 0));
	if (handle < 0)
		return true;
	pollfd ended = {handle, POLLIN, 0};
	bool done = poll(&ended, 1, seconds * 1000) > 0;
	close(handle);
	return done;
}


class RandrRestoreTest : public RandrTest {
protected:
	void Connect(const std::string& output, const std::string& mode)
	{
		Xrandr({"--addmode", output, mode});
	}
};


long long
Ms(Clock::duration duration)
{
	return static_cast<long long>(
		std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

}	// namespace


TEST_F(RandrRestoreTest, ATestPutsBackEveryLayoutItFound)
{
	for (const char* output : {"DUMMY1", "DUMMY2"}) {
		for (const char* mode : {"1024x768", "800x600", "640x480"})
			Connect(output, mode);
	}
	struct Case {
		const char* name;
		std::vector<std::string> layout;
	};
	const Case cases[] = {
		{"side by side in two modes", {"--output", "DUMMY0", "--mode", "1024x768", "--output",
			"DUMMY1", "--mode", "800x600", "--right-of", "DUMMY0"}},
		{"stacked", {"--output", "DUMMY1", "--mode", "1024x768", "--below", "DUMMY0"}},
		{"three lit, the second primary", {"--output", "DUMMY1", "--mode", "800x600",
			"--right-of", "DUMMY0", "--primary", "--output", "DUMMY2", "--mode", "640x480",
			"--right-of", "DUMMY1"}},
		{"away from the origin", {"--output", "DUMMY0", "--mode", "1024x768", "--pos", "200x100",
			"--primary", "--output", "DUMMY1", "--off", "--output", "DUMMY2", "--off"}},
	};
	fSession.SetEnv("SIM_CLOCK", "virtual");
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		Xrandr(test.layout);
		ScreenState before = Screen();
		RunResult run = fSession.Run("wait\npick \"Resolution\" \"640x480\"\nwait\n"
			"click \"test\"\nalert \"OK\"\nwait 15000\n");
		ASSERT_EQ(run.status, 0) << run.errors;
		EXPECT_EQ(run.Ops("set_mode").size(), 2u);
		EXPECT_EQ(Screen(), before);
		EXPECT_EQ(Lines(run.errors, "not set"), 0u) << run.errors;
	}
}


// A third output lit beside the two heads keeps its mode and place through every set and
// every test; the screen is as large as it takes to hold every lit output. (The dummy driver
// cannot turn an output, nor make a screen that cannot hold what it shows.)
TEST_F(RandrRestoreTest, ASetLeavesAnotherOutputWhereItIsAndTheScreenHoldsIt)
{
	Connect("DUMMY1", "1024x768");
	Connect("DUMMY1", "800x600");
	Connect("DUMMY2", "640x480");
	Xrandr({"--output", "DUMMY0", "--mode", "1024x768", "--pos", "0x0", "--primary",
		"--output", "DUMMY1", "--mode", "1024x768", "--pos", "1024x0", "--output", "DUMMY2",
		"--mode", "640x480", "--pos", "2048x100"});
	const std::string kept = "640x480+2048+100 normal";
	ASSERT_EQ(Place(Screen(), "DUMMY2"), kept) << Screen();
	fSession.SetEnv("SIM_CLOCK", "virtual");
	struct Case {
		const char* name;
		const char* script;
		const char* size;
	};
	const Case cases[] = {
		{"use of single head 800x600", "wait\npick \"Resolution\" \"800x600\"\n"
			"click \"Single Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n", "2688x600"},
		{"use of dual head 1024x768", "wait\npick \"Resolution\" \"1024x768\"\n"
			"click \"Dual Head\"\nwait\nclick \"use\"\nalert \"Yes\"\nwait\n", "2688x768"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		RunResult run = fSession.Run(test.script);
		ASSERT_EQ(run.status, 0) << run.errors;
		ScreenState used = Screen();
		EXPECT_EQ(used.size, test.size) << used;
		EXPECT_EQ(Place(used, "DUMMY2"), kept) << used;
		EXPECT_EQ(Lines(run.errors, "randr:"), 0u) << run.errors;
	}

	fSession.SetEnv("SIM_CLOCK", "real");
	ScreenState before = Screen();
	Running running = StartTrial("wait\npick \"Resolution\" \"800x600\"\n"
		"click \"Single Head\"\nwait\nclick \"test\"\nalert \"OK\"\nwait 15000\n");
	ScreenState tried = Screen();
	EXPECT_EQ(Place(tried, "DUMMY1"), "off") << tried;
	EXPECT_EQ(Place(tried, "DUMMY2"), kept) << tried;
	EXPECT_EQ(tried.size, "2688x600") << tried;
	RunResult run = fSession.Finish(running);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Screen(), before);
}


// The TV standard is part of the layout a test puts back: by the program when the test ends,
// by the guard when the program is killed during it. The TV starts in a standard the
// program cannot choose.
TEST_F(RandrRestoreTest, ATestPutsBackTheTvStandardItFound)
{
	DeclareEnumProperty("DUMMY0", "TV mode", {"NTSC", "PAL", "SECAM"}, "SECAM");
	const std::string testNtsc = "wait\nmenu \"Output\" \"Desktop TV (NTSC)\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 30000\n";
	Running running = StartTrial(testNtsc);
	ASSERT_EQ(OutputProperty("DUMMY0", "TV mode"), "NTSC") << "the tried standard is not set";
	pid_t guard = GuardOf(running.pid);
	ASSERT_GT(guard, 0);
	kill(-running.pid, SIGKILL);
	fSession.Finish(running);
	ASSERT_TRUE(WaitForEnd(guard, 10));
	EXPECT_EQ(OutputProperty("DUMMY0", "TV mode"), "SECAM") << "after the kill";

	fSession.SetEnv("SIM_CLOCK", "virtual");
	RunResult run = fSession.Run("wait\nmenu \"Output\" \"Desktop TV (PAL)\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(run.Ops("set_mode").size(), 2u);
	EXPECT_EQ(OutputProperty("DUMMY0", "TV mode"), "SECAM") << "after a test that ended";
}


// The guard's deadline is the end of the five seconds and one more; the figures printed are
// measured from the signal (a group kill) or from that deadline (a stop).
TEST_F(RandrRestoreTest, WhateverHoldsUpTheProgramTheGuardPutsTheLayoutBackAndLeavesAFixAlone)
{
	TwoOutputsOneLit();
	ScreenState before = Screen();
	enum Kind { kGroupKill, kStopped, kStoppedThenFixed, kGuardStopped, kGuardStoppedFixed,
		kGuardKilled };
	struct Case {
		const char* name;
		Kind kind;
	};
	const Case cases[] = {
		{"the process group killed", kGroupKill},
		{"the program stopped", kStopped},
		{"the program stopped, the screen fixed by hand after the deadline", kStoppedThenFixed},
		{"the guard stopped, then the program killed", kGuardStopped},
		{"the guard stopped, the screen fixed by hand, the program killed", kGuardStoppedFixed},
		{"the guard killed", kGuardKilled},
	};
	const std::string late = kTestDual + "wait 30000\ndump \"late.json\"\nalert \"OK\"\nwait\n";
	const std::string unguarded = kTestDual + "wait 15000\nclick \"use\"\nalert \"Yes\"\n"
		"wait\ndump \"unguarded.json\"\nalert \"OK\"\nwait\n";
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		ChangeWatch watch(fX->Display());
		Running running = StartTrial(test.kind == kGuardKilled ? unguarded : late);
		Clock::time_point set = Clock::now();
		ASSERT_NE(Screen(), before) << "the tried mode is not on the screen";
		pid_t guard = GuardOf(running.pid);
		ASSERT_GT(guard, 0);
		ScreenState expected = before;
		if (test.kind == kGroupKill) {
			kill(-running.pid, SIGKILL);
			std::optional<Clock::duration> took
				= WaitForScreen(before, watch, Clock::now() + std::chrono::seconds(2));
			ASSERT_TRUE(took) << Screen();
			std::printf("group kill: the layout was back %lld ms after the signal\n", Ms(*took));
		} else if (test.kind == kStopped || test.kind == kStoppedThenFixed) {
			kill(running.pid, SIGSTOP);
			std::optional<Clock::duration> took
				= WaitForScreen(before, watch, set + std::chrono::seconds(8));
			ASSERT_TRUE(took) << Screen();
			Clock::duration held = Clock::now() - set;
			EXPECT_LT(held, std::chrono::milliseconds(7000));
			std::printf("stop: the layout was back %lld ms after the deadline\n",
				Ms(held - std::chrono::seconds(6)));
			// The fix keeps the screen as wide, so the window need not move while it waits
			// in the alert that tells of the late way back.
			if (test.kind == kStoppedThenFixed) {
				Xrandr({"--output", "DUMMY1", "--mode", "1024x768", "--same-as", "DUMMY0"});
				expected = Screen();
			}
			kill(running.pid, SIGCONT);
		} else if (test.kind == kGuardKilled) {
			kill(guard, SIGKILL);
			std::optional<Clock::duration> took
				= WaitForScreen(before, watch, Clock::now() + std::chrono::seconds(2));
			ASSERT_TRUE(took) << Screen();
			std::printf("guard killed: the program put the layout back %lld ms after\n",
				Ms(*took));
		} else {
			kill(guard, SIGSTOP);
			if (test.kind == kGuardStoppedFixed) {
				Xrandr({"--output", "DUMMY0", "--mode", "640x480", "--output", "DUMMY1",
					"--off"});
				expected = Screen();
			}
			kill(running.pid, SIGKILL);
		}
		RunResult run = fSession.Finish(running);
		if (test.kind == kGuardStopped || test.kind == kGuardStoppedFixed)
			kill(guard, SIGCONT);
		ASSERT_TRUE(WaitForEnd(guard, 10));
		EXPECT_EQ(Screen(), expected);
		if (test.kind == kStopped || test.kind == kStoppedThenFixed) {
			EXPECT_EQ(run.status, 0) << run.errors;
			EXPECT_NE(FrontText(fSession.Dump("late.json")).find("ran past its time"),
				std::string::npos);
			EXPECT_EQ(run.Ops("set_mode").size(), 1u) << "the late program set nothing";
		}
		if (test.kind == kGuardKilled) {
			EXPECT_EQ(run.status, 0) << run.errors;
			EXPECT_NE(FrontText(fSession.Dump("unguarded.json")).find("guard"),
				std::string::npos);
			EXPECT_EQ(run.Ops("set_mode").size(), 2u) << "the use set nothing";
			EXPECT_EQ(Lines(run.errors, "warning: the screen guard has ended"), 1u) << run.errors;
		}
		Xrandr({"--output", "DUMMY0", "--mode", "1024x768", "--output", "DUMMY1", "--off"});
	}
}


TEST_F(RandrRestoreTest, ASecondProgramIsToldThatATestIsUnderWay)
{
	TwoOutputsOneLit();
	ScreenState before = Screen();
	Running first = StartTrial(kTestDual + "wait 15000\n");
	RunResult second = fSession.Run("wait\npick \"Resolution\" \"640x480\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait\ndump \"busy.json\"\nalert \"OK\"\nwait\n");
	ASSERT_EQ(second.status, 0) << second.errors;
	EXPECT_NE(FrontText(fSession.Dump("busy.json")).find("Another program is testing"),
		std::string::npos);
	EXPECT_TRUE(second.Ops("set_mode").empty());
	RunResult run = fSession.Finish(first);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Screen(), before);
}


// The mode from before the test is deleted while the test runs: the way back fails, and the
// user is told what the screen shows instead, which the workspace then records.
TEST_F(RandrRestoreTest, AWayBackWhoseModeWasDeletedIsToldAndTheRecordFollowsTheScreen)
{
	Xrandr({"--newmode", "1000x700_60", "58.25", "1000", "1056", "1160", "1320", "700", "703",
		"713", "736", "-hsync", "+vsync"});
	Xrandr({"--addmode", "DUMMY0", "1000x700_60"});
	Xrandr({"--output", "DUMMY0", "--mode", "1000x700_60"});
	Running running = StartTrial("wait\npick \"Resolution\" \"800x600\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 15000\ndump \"failed.json\"\nalert \"OK\"\nwait\n");
	Xrandr({"--delmode", "DUMMY0", "1000x700_60"});
	Xrandr({"--rmmode", "1000x700_60"});
	RunResult run = fSession.Finish(running);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Place(Screen(), "DUMMY0"), "800x600+0+0 normal");
	json failed = fSession.Dump("failed.json");
	EXPECT_NE(FrontText(failed).find("could not be put back"), std::string::npos)
		<< FrontText(failed);
	EXPECT_NE(FrontText(failed).find("now shows 800x600"), std::string::npos)
		<< FrontText(failed);
	EXPECT_EQ(failed.at("workspaces")[0].at("mode").at("h_display"), 800);
	EXPECT_EQ(Lines(run.errors, "randr: the layout from before the test was not set"), 1u)
		<< run.errors;
}


// The X server goes away under the RandR card in a test, or under the desktop display; or
// another client destroys the program's window, which is then its close box; or kills the
// client of the program's window during a test, which is a lost connection, not a lost
// display: the program puts the layout back over the card's connection.
TEST_F(RandrRestoreTest, ALostDisplayEndsWithItsStatusAndOneLineNamingIt)
{
	enum Fault { kServerStopped, kWindowDestroyed, kWindowClientKilled };
	struct Case {
		const char* name;
		bool randrCard;
		Fault fault;
		int status;
	};
	const Case cases[] = {
		{"the RandR card's server killed during a test", true, kServerStopped, 4},
		{"the desktop display's server killed", false, kServerStopped, 4},
		{"the window destroyed by another client", false, kWindowDestroyed, 0},
		{"the window's client killed during a test", true, kWindowClientKilled, 5},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		std::string why;
		std::unique_ptr<testsupport::XorgServer> server = testsupport::XorgServer::Start(24, &why);
		ASSERT_TRUE(server) << why;
		std::string display = server->Display();
		xwindow::Environment on = {{"DISPLAY", display}};
		Session session;
		session.SetEnv("DISPLAY", display);
		bool headless = test.randrCard && test.fault == kServerStopped;
		session.SetEnv("SIM_DISPLAY", headless ? "headless" : "desktop");
		if (test.randrCard)
			session.UseCard("randr:" + display);
		std::string before = xwindow::RunTool({"xrandr"}, on).output;
		testsupport::FolderWatch folder(session.Folder());
		Running running = session.Start(test.randrCard ? kTestDual + "wait 15000\n" : "wait\n");
		std::string trace = session.TracePath(running);
		const char* reached = test.randrCard ? "\"set_mode\"" : "\"frame\"";
		ASSERT_TRUE(folder.WaitUntil([&] {
			return testsupport::ReadFile(trace).find(reached) != std::string::npos;
		}));
		if (test.fault == kServerStopped)
			server->Stop();
		else {
			xwindow::ToolResult found = xwindow::RunTool({"xdotool", "search", "--sync",
				"--name", "^Bivisor Setup$"}, on);
			ASSERT_EQ(found.status, 0);
			std::string window = found.output.substr(0, found.output.find('\n'));
			if (test.fault == kWindowDestroyed)
				EXPECT_EQ(xwindow::RunTool({"xdotool", "windowclose", window}, on).status, 0);
			else
				EXPECT_EQ(xwindow::RunTool({"xkill", "-id", window}, on).status, 0);
		}
		RunResult run = session.Finish(running);
		EXPECT_EQ(run.status, test.status) << run.errors;
		std::string told = test.status == 4 ? "the display " + display + " went away"
			: "SIM_DISPLAY: desktop: the connection to the display " + display + " was closed, "
				"though the display is still there";
		if (test.status != 0) {
			EXPECT_EQ(Lines(run.errors, ""), 1u) << run.errors;
			EXPECT_EQ(Lines(run.errors, told), 1u) << run.errors;
		}
		if (test.fault == kWindowClientKilled) {
			EXPECT_EQ(xwindow::RunTool({"xrandr"}, on).output, before);
		}
	}
}
