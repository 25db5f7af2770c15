// Whatever ends or holds up the program while a mode is under test on a real screen, the
// layout from before comes back, as seen from outside; a mode in use is the user's; and one
// test runs at a time on the screen whatever each program's environment says.
#include "RandrFixture.h"

#include "support/FolderWatch.h"
#include "support/Compositors.h"
#include "support/ProgramFiles.h"

#include <xcb/res.h>

#include <poll.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace randrtest;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kTestDual = "wait\npick \"Resolution\" \"800x600\"\nclick \"Dual Head\"\n"
	"wait\nclick \"test\"\nalert \"OK\"\n";
// The test, then the alert of a late way back, dumped before it is answered.
const std::string kLateTest = kTestDual + "wait 30000\ndump \"late.json\"\nalert \"OK\"\nwait\n";


// Closes every connection of the process to the display, as xkill does to a window's
// client, found by the PID the X server knows each client by.
void
KillConnectionsOf(const std::string& display, pid_t pid)
{
	xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
	free(xcb_res_query_version_reply(connection, xcb_res_query_version(connection, 1, 2),
		nullptr));
	xcb_res_client_id_spec_t every = {0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
	xcb_res_query_client_ids_reply_t* clients = xcb_res_query_client_ids_reply(connection,
		xcb_res_query_client_ids(connection, 1, &every), nullptr);
	ASSERT_NE(clients, nullptr);
	int killed = 0;
	for (xcb_res_client_id_value_iterator_t it = xcb_res_query_client_ids_ids_iterator(clients);
			it.rem > 0; xcb_res_client_id_value_next(&it)) {
		if (xcb_res_client_id_value_value_length(it.data) == 1
			&& *xcb_res_client_id_value_value(it.data) == uint32_t(pid)) {
			const auto& [id, length] = *it.data;
			xcb_kill_client(connection, id.client);
			killed++;
		}
	}
	free(clients);
	free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
	xcb_disconnect(connection);
	EXPECT_GT(killed, 0) << "the program has no connection to " << display;
}


// Whether the server answers a request on the connection within `ms`: not while another
// client holds it grabbed.
bool
Answers(xcb_connection_t* connection, int ms)
{
	xcb_get_input_focus_cookie_t cookie = xcb_get_input_focus(connection);
	xcb_flush(connection);
	pollfd readable = {xcb_get_file_descriptor(connection), POLLIN, 0};
	if (poll(&readable, 1, ms) <= 0)
		return false;
	free(xcb_get_input_focus_reply(connection, cookie, nullptr));
	return true;
}


long long
Ms(Clock::duration duration)
{
	return static_cast<long long>(
		std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

}	// namespace


TEST_F(RandrTest, EndedDuringATestInAnyWayThePreviousLayoutIsBackWithinASecond)
{
	TwoOutputsOneLit();
	ScreenState before = Screen();
	// SIGABRT stands for a crash; SIGTERM is answered by the program itself.
	for (int signal : {SIGKILL, SIGABRT, SIGTERM}) {
		SCOPED_TRACE(strsignal(signal));
		ChangeWatch watch(fX->Display());
		Running running = StartTrial(kTestDual + "wait 15000\n");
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


// A killed connection leaves the display there: the program says so with its own status, and
// the guard, which does not count on the program's connection, puts the layout back. A stop
// at the set never holds the server, and the layout is back by the deadline.
TEST_F(RandrTest, AKilledConnectionOrAStopAtTheSetNeverLeavesTheTriedModeNorFreezesTheServer)
{
	TwoOutputsOneLit();
	ScreenState before = Screen();
	xcb_connection_t* probe = xcb_connect(fX->Display().c_str(), nullptr);
	ASSERT_EQ(xcb_connection_has_error(probe), 0);
	for (bool stop : {false, true}) {
		SCOPED_TRACE(stop ? "stopped at its set" : "its X connection killed");
		ChangeWatch watch(fX->Display());
		Running running = StartTrial(stop ? kLateTest : kTestDual + "wait 15000\n");
		Clock::time_point set = Clock::now();
		ASSERT_NE(Screen(), before) << "the tried mode is not on the screen";
		if (stop) {
			kill(running.pid, SIGSTOP);
			EXPECT_TRUE(Answers(probe, 1500)) << "the stopped program holds the server";
		} else
			KillConnectionsOf(fX->Display(), running.pid);
		std::optional<Clock::duration> took
			= WaitForScreen(before, watch, set + std::chrono::seconds(7));
		ASSERT_TRUE(took) << Screen();
		std::printf("%s: the layout was back %lld ms after the set\n",
			stop ? "stop" : "connection killed", Ms(Clock::now() - set));
		if (stop)
			kill(running.pid, SIGCONT);
		RunResult run = fSession.Finish(running);
		if (stop) {
			EXPECT_EQ(run.status, 0) << run.errors;
			EXPECT_NE(FrontText(fSession.Dump("late.json")).find("ran past its time"),
				std::string::npos);
		} else {
			EXPECT_EQ(run.status, 5) << run.errors;
			EXPECT_EQ(Lines(run.errors, ""), 1u) << run.errors;
			EXPECT_EQ(Lines(run.errors, "SIM_CARD: randr: the connection to the display "
				+ fX->Display() + " was closed, though the display is still there"), 1u)
				<< run.errors;
		}
	}
	xcb_disconnect(probe);
}


// The mode from before the test is deleted while the program is stopped: the guard cannot
// put the layout back, and the program, back, does not say that the system did.
TEST_F(RandrTest, ALateWayBackTheGuardCouldNotMakeIsToldAsNotMade)
{
	Xrandr({"--newmode", "1000x700_60", "58.25", "1000", "1056", "1160", "1320", "700", "703",
		"713", "736", "-hsync", "+vsync"});
	Xrandr({"--addmode", "DUMMY0", "1000x700_60"});
	Xrandr({"--output", "DUMMY0", "--mode", "1000x700_60"});
	testsupport::FolderWatch folder(fSession.Folder());
	Running running = StartTrial("wait\npick \"Resolution\" \"800x600\"\nwait\n"
		"click \"test\"\nalert \"OK\"\nwait 30000\ndump \"late.json\"\nalert \"OK\"\nwait\n");
	kill(running.pid, SIGSTOP);
	Xrandr({"--delmode", "DUMMY0", "1000x700_60"});
	Xrandr({"--rmmode", "1000x700_60"});
	std::string errors = fSession.Path("stderr" + std::to_string(running.run) + ".txt");
	EXPECT_TRUE(folder.WaitUntil([&] {
		return testsupport::ReadFile(errors).find("bivisor-guard: the screen could not be put "
			"back") != std::string::npos;
	}));
	kill(running.pid, SIGCONT);
	RunResult run = fSession.Finish(running);
	ASSERT_EQ(run.status, 0) << run.errors;
	std::string told = FrontText(fSession.Dump("late.json"));
	EXPECT_NE(told.find("could not be put back"), std::string::npos) << told;
	EXPECT_EQ(told.find("put the screen back by itself"), std::string::npos) << told;
	EXPECT_NE(told.find("now shows 800x600"), std::string::npos) << told;
}


// A save whose default cannot be stored leaves its mode in use, with "Mode Not Saved" open:
// the guard has nothing to put back, and another program may test a mode meanwhile.
TEST_F(RandrTest, AModeInUseIsTheUsersWhileItsAlertIsOpen)
{
	enum Then { kKilled, kChangedByHandThenKilled, kTestedByAnotherThenKilled };
	const struct {
		const char* name;
		Then then;
	} cases[] = {
		{"killed", kKilled},
		{"changed by hand, then killed", kChangedByHandThenKilled},
		{"another program tests a mode, then killed", kTestedByAnotherThenKilled},
	};
	std::filesystem::create_directories(fSession.Path("settings"));
	testsupport::WriteFile(fSession.Path("settings/screens.json"), "{\"version\": 2}");
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		Xrandr({"--output", "DUMMY0", "--mode", "1024x768"});
		testsupport::FolderWatch folder(fSession.Folder());
		std::filesystem::remove(fSession.Path("unsaved.json"));
		Running running = fSession.Start("wait\npick \"Resolution\" \"800x600\"\nwait\n"
			"click \"save\"\nalert \"Yes\"\nwait\ndump \"unsaved.json\"\nsleep 60000\n");
		ASSERT_TRUE(folder.WaitUntil([&] {
			return json::accept(testsupport::ReadFile(fSession.Path("unsaved.json")));
		}));
		ASSERT_EQ(fSession.Dump("unsaved.json").at("windows")[0].at("title"), "Mode Not Saved");
		ScreenState expected = Screen();
		ASSERT_EQ(Place(expected, "DUMMY0"), "800x600+0+0 normal");
		if (test.then == kChangedByHandThenKilled) {
			Xrandr({"--output", "DUMMY0", "--mode", "640x480"});
			expected = Screen();
		} else if (test.then == kTestedByAnotherThenKilled) {
			Session other;
			other.UseCard("randr:" + fX->Display());
			RunResult tested = other.Run("wait\npick \"Resolution\" \"640x480\"\nwait\n"
				"click \"test\"\nalert \"OK\"\nwait 15000\n");
			EXPECT_EQ(tested.status, 0) << tested.errors;
			EXPECT_EQ(tested.Ops("set_mode").size(), 2u) << "the test was refused";
			EXPECT_EQ(Screen(), expected);
		}
		pid_t guard = testsupport::GuardOf(running.pid);
		ASSERT_GT(guard, 0);
		kill(running.pid, SIGKILL);
		fSession.Finish(running);
		ASSERT_TRUE(testsupport::WaitForEnd(guard, 10000));
		EXPECT_EQ(Screen(), expected);
	}
}


// Other runtime folders, none, other spellings of the display: one screen, one lock.
TEST_F(RandrTest, ASecondProgramIsRefusedWhateverItsEnvironmentSays)
{
	TwoOutputsOneLit();
	ScreenState before = Screen();
	std::string number = fX->Display().substr(fX->Display().find(':') + 1);
	std::filesystem::create_directories(fSession.Path("elsewhere"));
	const struct {
		const char* name;
		std::string display;
		std::string runtimeFolder;
	} cases[] = {
		{"another runtime folder", fX->Display(), fSession.Path("elsewhere")},
		{"no runtime folder", fX->Display(), ""},
		{"unix:N", "unix:" + number, fSession.Path("elsewhere")},
		{"unix/:N.0", "unix/:" + number + ".0", ""},
	};
	Running first = StartTrial(kTestDual + "wait 15000\n");
	std::vector<std::unique_ptr<Session>> others;
	std::vector<Running> running;
	for (const auto& test : cases) {
		others.push_back(std::make_unique<Session>());
		others.back()->UseCard("randr:" + test.display);
		others.back()->SetEnv("XDG_RUNTIME_DIR", test.runtimeFolder);
		running.push_back(others.back()->Start("wait\npick \"Resolution\" \"640x480\"\n"
			"wait\nclick \"test\"\nalert \"OK\"\nwait\ndump \"busy.json\"\nalert \"OK\"\n"
			"wait\n"));
	}
	for (size_t i = 0; i < others.size(); i++) {
		SCOPED_TRACE(cases[i].name);
		RunResult second = others[i]->Finish(running[i]);
		ASSERT_EQ(second.status, 0) << second.errors;
		EXPECT_NE(FrontText(others[i]->Dump("busy.json")).find("Another program is testing"),
			std::string::npos);
		EXPECT_TRUE(second.Ops("set_mode").empty());
	}
	RunResult run = fSession.Finish(first);
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(Screen(), before);
}
