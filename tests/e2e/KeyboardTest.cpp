// The whole window by keyboard: Tab reaches the radio buttons, the three pop-up fields and the
// buttons; a field opens on Space, Enter or Down at its marked item; the arrows move within
// the radio group; F10 opens the menu bar, and Left and Right go from menu to menu.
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

// What the user reads off the window: a field's shown text, a radio button's value, or the
// marked item of a bar menu ("Output>").
std::string
Reading(const json& dump, const std::string& what)
{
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
	const std::vector<std::string> toResolution(5, tab);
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
		{"Right moves within the radio group", {tab, "Right"}, "Clone Head", "1"},
		{"Up goes round the radio group", {tab, "Up"}, "Switch Head", "1"},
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
