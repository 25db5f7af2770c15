// A display that accepts the connection and then never answers (the test's own listener):
// every way the program reaches a display gives up after a few seconds and names it, and a
// display that was only suggested by $DISPLAY is given up for headless. So do a Wayland
// socket and a session bus that never answer, for the compositor cards and auto.
#include "Harness.h"

#include "support/FakeXServer.h"

#include <gtest/gtest.h>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace e2e;

namespace {

// A Unix socket whose connections the kernel takes into its backlog, and that nothing ever
// reads or answers.
class SilentSocket {
public:
	explicit SilentSocket(const std::string& path)
		:
		fPath(path),
		fListener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
	{
		sockaddr_un address = {};
		address.sun_family = AF_UNIX;
		path.copy(address.sun_path, sizeof(address.sun_path) - 1);
		if (bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
			|| listen(fListener, 16) != 0)
			throw std::runtime_error("cannot listen on " + path);
	}
	~SilentSocket()
	{
		close(fListener);
		unlink(fPath.c_str());
	}

private:
	std::string fPath;
	int fListener;
};

}	// namespace

TEST(SilentDisplay, IsGivenUpNamedOrForHeadless)
{
	testsupport::FakeXServer silent(testsupport::FakeXServer::kSilent);
	const std::string name = silent.DisplayName();
	const std::string why = "the X display \"" + name + "\" did not answer within 5 seconds";
	const struct {
		const char* what;
		std::string display;
		std::string card;
		int status;
		std::string errors;
	} cases[] = {
		{"window", "window", "", 2, "SIM_DISPLAY: window: " + why + "\n"},
		{"suggested", "", "", 0, ""},
		{"desktop", "desktop", "", 2, "SIM_DISPLAY: desktop: " + why + "\n"},
		{"randr card", "headless", "randr:" + name, 2, "SIM_CARD: randr: " + why + "\n"},
	};
	// All at once, since each waits out the whole timeout.
	std::vector<std::unique_ptr<Session>> sessions;
	std::vector<Running> running;
	for (const auto& test : cases) {
		sessions.push_back(std::make_unique<Session>());
		Session& session = *sessions.back();
		session.SetEnv("DISPLAY", name);
		session.SetEnv("SIM_DISPLAY", test.display);
		if (!test.card.empty())
			session.UseCard(test.card);
		running.push_back(session.Start("wait\ndump \"state.json\"\n"));
	}
	for (size_t i = 0; i < running.size(); i++) {
		SCOPED_TRACE(cases[i].what);
		RunResult run = sessions[i]->Finish(running[i], 30);
		EXPECT_EQ(run.status, cases[i].status) << run.errors;
		EXPECT_EQ(ProgramErrors(run.errors), cases[i].errors);
		if (cases[i].status == 0) {
			EXPECT_EQ(sessions[i]->Dump("state.json").at("windows").size(), 1u);
		}
	}
}


// All at once, as above; auto waits out each card it asks.
TEST(SilentDisplay, ACompositorOrSessionBusThatNeverAnswersIsGivenUpAndNamed)
{
	Session shared;
	const std::string wayland = shared.Path("wayland.sock");
	const std::string bus = "unix:path=" + shared.Path("bus.sock");
	SilentSocket silentWayland(wayland);
	SilentSocket silentBus(shared.Path("bus.sock"));
	const std::string within = " did not answer within 5 seconds";
	const std::string compositor = "the Wayland compositor \"" + wayland + "\"" + within;
	const struct {
		const char* what;
		std::string card;
		int status;
		std::string errors;
	} cases[] = {
		{"wlroots", "wlroots", 2, "SIM_CARD: wlroots: " + compositor + "\n"},
		{"mutter", "mutter", 2, "SIM_CARD: mutter: the session bus \"" + bus + "\""
			+ within + "\n"},
		{"auto", "auto", 0, "SIM_CARD: auto: This session offers a session bus \"" + bus
			+ "\" that" + within + ", a Wayland compositor \"" + wayland + "\" that" + within
			+ " and no X server. Bivisor Setup sets the monitors through mutter's display "
			"configuration, KWin's output management, the output manager of a wlroots "
			"compositor, or RandR on an X server of its own.\n"},
	};
	std::vector<std::unique_ptr<Session>> sessions;
	std::vector<Running> running;
	for (const auto& test : cases) {
		sessions.push_back(std::make_unique<Session>());
		Session& session = *sessions.back();
		session.UseCard(test.card);
		session.SetEnv("WAYLAND_DISPLAY", wayland);
		session.SetEnv("DBUS_SESSION_BUS_ADDRESS", bus);
		running.push_back(session.Start("alert \"OK\"\nalert \"Quit\"\nwait\n"));
	}
	for (size_t i = 0; i < running.size(); i++) {
		SCOPED_TRACE(cases[i].what);
		RunResult run = sessions[i]->Finish(running[i], 30);
		EXPECT_EQ(run.status, cases[i].status) << run.errors;
		EXPECT_EQ(ProgramErrors(run.errors), cases[i].errors);
	}
}
