// Signals that ask the program to end, while a mode is under test and while its confirmation
// is on screen, and a trace pipe that nobody reads any more: the mode on screen is never
// left behind and the trace never stops the program.
#include "Harness.h"

#include "support/FolderWatch.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace e2e;
using testsupport::FolderWatch;
using testsupport::ReadFile;

namespace {

const std::string kTestScript = "wait\npick \"Resolution\" \"800x600\"\nwait\nclick \"test\"\n"
	"alert \"OK\"\nwait 15000\n";
const int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};


// Starts the script, sends the signal once the trace holds `marker`, and returns the run.
RunResult
SignalWhen(Session& session, const std::string& script, const std::string& marker, int signal)
{
	FolderWatch watch(session.Folder());
	Running running = session.Start(script);
	std::string trace = session.TracePath(running);
	bool seen = watch.WaitUntil(
		[&] { return ReadFile(trace).find(marker) != std::string::npos; });
	EXPECT_TRUE(seen) << "the trace never held " << marker;
	kill(running.pid, signal);
	return session.Finish(running);
}


void
ExpectNormalQuit(const RunResult& run)
{
	EXPECT_EQ(run.status, 0) << run.errors;
	std::vector<json> exits = run.Ops("exit");
	ASSERT_EQ(exits.size(), 1u);
	EXPECT_EQ(exits[0].at("status"), 0);
	EXPECT_EQ(run.trace.back().at("op"), "exit");
}

}	// namespace


TEST(QuitSignals, DuringATestTheModeComesBackAtOnceThenTheProgramQuits)
{
	for (int signal : kEndSignals) {
		SCOPED_TRACE(strsignal(signal));
		Session session;
		RunResult run = SignalWhen(session, kTestScript, "\"set_mode\"", signal);
		ExpectNormalQuit(run);
		std::vector<json> sets = run.Ops("set_mode");
		ASSERT_EQ(sets.size(), 2u);
		EXPECT_NE(sets[0].at("mode"), sets[1].at("mode"));
		EXPECT_EQ(sets[1].at("mode"), run.Ops("get_mode").at(0).at("mode"));
		// A restore that waits for the test's end comes five seconds after the tried mode at
		// the soonest, on the program's own clock, however loaded the machine.
		EXPECT_LT(sets[1].at("t_us").get<int64_t>() - sets[0].at("t_us").get<int64_t>(),
			5000000) << "the restore waited for the test's end";
	}
}


// The confirmation is answered as a quit request answers it: nothing is tried.
TEST(QuitSignals, DuringTheConfirmationNothingIsSet)
{
	Session session;
	RunResult run = SignalWhen(session, "wait\nclick \"test\"\nwait 15000\n",
		"\"window\": \"Test Screen\"", SIGTERM);
	ExpectNormalQuit(run);
	EXPECT_TRUE(run.Ops("set_mode").empty());
}


// Clicks on "use" and "test" queued behind the confirmation they opened: the quit answers the
// confirmation, and the clicks open no new one, so one signal, or the headless script's end,
// ends the program with nothing set; clicks queued during a test leave only the tried mode
// and its way back.
TEST(QuitSignals, ClicksQueuedBehindAConfirmationStartNothingOnceAQuitIsAsked)
{
	struct Case {
		const char* name;
		const char* before;		// what the script does before the clicks
		const char* button;
		bool bySignal;
		size_t sets;
	};
	const Case cases[] = {
		{"use, SIGTERM", "", "use", true, 0},
		{"test, SIGTERM", "", "test", true, 0},
		{"use, script end", "", "use", false, 0},
		{"use during a test, SIGTERM", "click \"test\"\nalert \"OK\"\n", "use", true, 2},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		Session session;
		std::string click = std::string("click \"") + test.button + "\"\n";
		std::string script = std::string("wait\n") + test.before + click + click + click
			+ (test.bySignal ? "dump \"queued.json\"\nsleep 30000\n" : "wait\n");
		FolderWatch watch(session.Folder());
		Running running = session.Start(script);
		if (test.bySignal) {
			std::string dump = session.Path("queued.json");
			ASSERT_TRUE(watch.WaitUntil([&] { return access(dump.c_str(), F_OK) == 0; }));
			kill(running.pid, SIGTERM);
		}
		RunResult run = session.Finish(running, 20);
		ExpectNormalQuit(run);
		EXPECT_EQ(run.Ops("set_mode").size(), test.sets);
	}
}


// The program's own alert of a screen it cannot reach waits on the main thread before the
// application's loop runs, where no quit request is taken; it still ends on every quit
// signal and at the headless script's end.
TEST(QuitSignals, TheInvalidScreenAlertEndsOnEveryQuitSignalAndAtTheScriptsEnd)
{
	for (int signal : {SIGTERM, SIGHUP, SIGINT, 0}) {
		SCOPED_TRACE(signal != 0 ? strsignal(signal) : "script end");
		Session session;
		session.UseProfile({{"name", "no-screen"}, {"screen_valid", false}});
		RunResult run = signal != 0
			? SignalWhen(session, "sleep 30000\n", "\"window\": \"Invalid Screen\"", signal)
			: session.Run("wait\n", 20);
		ExpectNormalQuit(run);
	}
}


TEST(QuitSignals, ATracePipeWhoseReaderLeftStopsOnlyTheTrace)
{
	Session session;
	std::string pipePath = session.Path("trace.pipe");
	ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
	int reader = open(pipePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	ASSERT_GE(reader, 0);
	session.SetEnv("SIM_TRACE", pipePath);
	Running running = session.Start("wait\nclick \"use\"\nalert \"Yes\"\nwait\n"
		"click \"use\"\nalert \"Yes\"\nwait\ndump \"after.json\"\n");

	// The first record shows the program is writing; from then on nobody reads.
	pollfd readable = {reader, POLLIN, 0};
	ASSERT_EQ(poll(&readable, 1, 30000), 1);
	char first[64];
	EXPECT_GT(read(reader, first, sizeof(first)), 0);
	close(reader);

	RunResult run = session.Finish(running);
	EXPECT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(session.Dump("after.json").at("workspaces").size(), 4u);
}


TEST(QuitSignals, ATracePipeWithoutAReaderIsRefusedAtOnce)
{
	Session session;
	std::string pipePath = session.Path("trace.pipe");
	ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
	session.SetEnv("SIM_TRACE", pipePath);
	RunResult run = session.Run("wait\n", 30);
	EXPECT_EQ(run.status, 2);
	EXPECT_NE(run.errors.find("SIM_TRACE: cannot write " + pipePath), std::string::npos)
		<< run.errors;
}
