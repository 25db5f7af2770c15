// The whole window by keyboard: Tab reaches the three pop-up fields, the radio group and the
// buttons, in that order; a field opens on Space, Enter or Down at its marked item; the
// arrows move within the radio group; F10 opens the menu bar at its first item, and Left and
// Right go from menu to menu. Escape answers every alert with what changes nothing.
#include "Harness.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

const std::string kTitle = "Bivisor Setup";

std::string
Keys(const std::vector<std::string>& names)
{
	std::string script = "wait\n";
	for (const std::string& name : names)
		script += "key " + name + "\nwait\n";
	return script + "dump \"keys.json\"\n";
}

// The titles of the alerts on screen, front to back.
std::vector<std::string>
Alerts(const json& dump)
{
	std::vector<std::string> titles;
	for (const json& window : dump.at("windows")) {
		if (window.at("kind") == "alert")
			titles.push_back(window.at("title"));
	}
	return titles;
}


// What the user reads off the window: a field's shown text, a radio button's value, the
// marked item of a bar menu ("Output>"), or the alert that is up ("alert").
std::string
Reading(const json& dump, const std::string& what)
{
	if (what == "alert") {
		std::vector<std::string> alerts = Alerts(dump);
		return alerts.empty() ? "(no alert)" : alerts.front();
	}
	const json& window = *FindWindow(dump, kTitle);
	if (what.back() == '>') {
		for (const json& menu : window.at("menus")) {
			if (menu.at("label") != what.substr(0, what.size() - 1))
				continue;
			for (const json& item : menu.at("items")) {
				if (item.value("marked", false))
					return item.at("label");
			}
		}
		return "(nothing marked)";
	}
	const json* view = FindView(window.at("views"), what);
	if (view == nullptr)
		return "(no view)";
	return view->contains("shown") ? view->at("shown").get<std::string>()
		: std::to_string(view->at("value").get<int>());
}

}	// namespace


TEST(Keyboard, EveryControlAndMenuCanBeReachedAndUsed)
{
	struct Case {
		const char* what;
		std::vector<std::string> keys;
		std::string reading;
		std::string expected;
	};
	const std::string tab = "Tab";
	const std::vector<std::string> toResolution(1, tab);
	const std::vector<std::string> toRadios(4, tab);
	auto then = [](std::vector<std::string> keys, std::vector<std::string> more) {
		keys.insert(keys.end(), more.begin(), more.end());
		return keys;
	};
	const Case cases[] = {
		{"Space opens the resolution field at its mark", then(toResolution,
			{"Space", "Down", "Enter"}), "Resolution", "1152x864"},
		{"Enter opens the refresh field", then(toResolution, {tab, "Enter", "Down", "Enter"}),
			"Refresh", "70.1 Hz"},
		{"Down opens the depth field", then(toResolution, {tab, tab, "Down", "Down", "Enter"}),
			"Depth", "16 Bits/Pixel"},
		{"Right moves within the radio group", then(toRadios, {"Right"}), "Clone Head", "1"},
		{"Up goes round the radio group", then(toRadios, {"Up"}), "Switch Head", "1"},
		{"the radio group is one stop", then(toRadios, {tab, "Space"}), "alert",
			"Test Screen"},
		{"F10 starts at the first item", {"F10", "Enter"}, "alert", "Bivisor Setup Program"},
		{"F10, then Right to the Output menu", {"F10", "Right", "Down", "Enter"}, "Output>",
			"Desktop TV (PAL)"},
		{"F10 again closes the menu", {"F10", "F10", "Right", "Down", "Enter"}, "Output>",
			"Monitor"}
	};
	std::vector<std::unique_ptr<Session>> sessions;
	std::vector<Running> running;
	for (const Case& test : cases) {
		sessions.push_back(std::make_unique<Session>());
		running.push_back(sessions.back()->Start(Keys(test.keys)));
	}
	for (size_t i = 0; i < std::size(cases); i++) {
		RunResult run = sessions[i]->Finish(running[i]);
		ASSERT_EQ(run.status, 0) << cases[i].what << ": " << run.errors;
		EXPECT_EQ(Reading(sessions[i]->Dump("keys.json"), cases[i].reading), cases[i].expected)
			<< cases[i].what;
	}
}


TEST(Keyboard, EscapeAnswersEveryAlertWithTheAnswerThatChangesNothing)
{
	struct Case {
		const char* title;
		const char* opens;
	};
	const Case cases[] = {
		{"Test Screen", "click \"test\""},
		{"Use Screen", "click \"use\""},
		{"Save Screen", "click \"save\""},
		{"Bivisor Setup Program", "menu \"File\" \"About\""},
	};
	std::vector<std::unique_ptr<Session>> sessions;
	std::vector<Running> running;
	for (const Case& test : cases) {
		sessions.push_back(std::make_unique<Session>());
		running.push_back(sessions.back()->Start("wait\npick \"Resolution\" \"800x600\"\n"
			"wait\n" + std::string(test.opens) + "\nwait\ndump \"asked.json\"\nkey Escape\n"
			"wait\ndump \"answered.json\"\n"));
	}
	for (size_t i = 0; i < std::size(cases); i++) {
		SCOPED_TRACE(cases[i].title);
		RunResult run = sessions[i]->Finish(running[i]);
		ASSERT_EQ(run.status, 0) << run.errors;
		EXPECT_EQ(Alerts(sessions[i]->Dump("asked.json")),
			std::vector<std::string>{cases[i].title});
		EXPECT_EQ(Alerts(sessions[i]->Dump("answered.json")), std::vector<std::string>{});
		EXPECT_TRUE(run.Ops("set_mode").empty()) << "Escape changed the mode";
	}
}
