// A display that accepts the connection and then never answers (the test's own listener):
// every way the program reaches a display gives up after a few seconds and names it, and a
// display that was only suggested by $DISPLAY is given up for headless.
#include "Harness.h"

#include "support/FakeXServer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace e2e;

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
