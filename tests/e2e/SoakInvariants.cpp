/*
 * Checks one dump of the settings window against rules that hold in whatever state the window is,
 * and reads single facts out of it. WindowProblems finds the window and passes it to the Check
 * functions, which append a short text for a broken rule to one shared list, so a failing dump can
 * report several problems at once. The functions that look up a label or a field find the window
 * for themselves and give an empty result when it is not there.
 */
#include "SoakInvariants.h"

#include <algorithm>

namespace e2e {

namespace {

const std::string kTitle = "Bivisor Setup";
const int kNarrowWidth = 455;
const int kWideWidth = kNarrowWidth + 138;
const char* const kHeadModes[] = {"Single Head", "Clone Head", "Dual Head", "Switch Head"};
const char* const kModeFields[] = {"Resolution", "Refresh", "Depth"};


// The window is narrow with the picture panel's one box, or wide with both.
void
CheckWidth(const json& window, std::vector<std::string>* problems)
{
	const json& frame = window.at("frame");
	// The frame holds inclusive edges, hence the + 1: left 200 and right 654 make 455, the narrow
	// width. With leftView the result must be 455 + 138 = 593.
	int width = frame[2].get<int>() - frame[0].get<int>() + 1;
	bool wide = FindView(window.at("views"), "leftView") != nullptr;
	if (width != (wide ? kWideWidth : kNarrowWidth))
		problems->push_back("width " + std::to_string(width) + (wide ? " with" : " without")
			+ " leftView");
}


// One head mode is on; the two-head modes are enabled together, or all off but single.
void
CheckHeadModes(const json& views, std::vector<std::string>* problems)
{
	int on = 0;
	int enabled = 0;
	for (const char* name : kHeadModes) {
		const json* radio = FindView(views, name);
		if (radio == nullptr) {
			problems->push_back(std::string("no ") + name);
			return;
		}
		on += radio->at("value").get<int>() != 0;
		enabled += radio->at("enabled").get<bool>();
	}
	if (on != 1)
		problems->push_back(std::to_string(on) + " head modes on");
	// Two states pass: all four modes enabled, or Single Head alone enabled and also on. Two
	// enabled modes, or a single one that is not Single Head, are a problem. FindView cannot give
	// null here, since the loop has returned on the first missing button.
	bool singleOnly = enabled == 1 && FindView(views, "Single Head")->at("value") == 1
		&& FindView(views, "Single Head")->at("enabled").get<bool>();
	if (enabled != 4 && !singleOnly)
		problems->push_back("head modes enabled without single head alone on");
}


// The TV-head menu is on the bar exactly with a TV output; one output is marked.
void
CheckMenus(const json& window, std::vector<std::string>* problems)
{
	std::vector<std::string> labels = MenuLabels(window);
	if (labels.size() < 2 || labels[0] != "File" || labels[1] != "Output") {
		problems->push_back("menu bar without File and Output");
		return;
	}
	const json& outputs = window.at("menus")[1].at("items");
	auto marked = [](const json& item) { return item.value("marked", false); };
	if (std::count_if(outputs.begin(), outputs.end(), marked) != 1) {
		problems->push_back("not one output marked");
		return;
	}
	bool monitor = outputs[0].value("marked", false);
	bool tvHead = labels.size() == 3 && labels[2] == "TV head";
	// The first Output item is the monitor, so exactly one of monitor and tvHead must be true. A
	// TV output marked on a bar of only two menus gives false and false, which is reported.
	if (monitor == tvHead || labels.size() > 3)
		problems->push_back("TV head menu does not follow the output");
}


// A field shows its marked item; at most one item is marked.
void
CheckFields(const json& views, std::vector<std::string>* problems)
{
	for (const char* name : kModeFields) {
		const json* field = FindView(views, name);
		if (field == nullptr) {
			problems->push_back(std::string("no ") + name + " field");
			continue;
		}
		int marks = 0;
		// No mark at all is accepted, and then the shown text is not checked.
		for (const json& item : field->at("menu").at("items")) {
			if (!item.value("marked", false))
				continue;
			marks++;
			if (field->at("shown") != item.at("label"))
				problems->push_back(std::string(name) + " shows " + field->at("shown").dump()
					+ " with " + item.at("label").dump() + " marked");
		}
		if (marks > 1)
			problems->push_back(std::string(name) + " has several marks");
	}
}

}	// namespace


std::vector<std::string>
WindowProblems(const json& dump)
{
	std::vector<std::string> problems;
	for (const json& window : dump.at("windows")) {
		if (window.at("kind") == "alert")
			problems.push_back("alert on screen: " + window.value("text", ""));
	}
	const json* window = FindWindow(dump, kTitle);
	if (window == nullptr || window->at("kind") != "window" || !window->at("visible")) {
		// The checks below need the window, so its absence ends the list here, while an alert
		// found above does not stop them.
		problems.push_back("no settings window on screen");
		return problems;
	}
	for (const char* name : {"config view", "rightView", "activate view"}) {
		if (FindView(window->at("views"), name) == nullptr)
			problems.push_back(std::string("no ") + name);
	}
	CheckWidth(*window, &problems);
	CheckHeadModes(window->at("views"), &problems);
	CheckMenus(*window, &problems);
	CheckFields(window->at("views"), &problems);
	return problems;
}


// Labels come back sorted as text and without repeats, so "1024x768" stands before "640x480".
std::set<std::string>
ResolutionLabels(const json& dump)
{
	std::set<std::string> labels;
	const json* window = FindWindow(dump, kTitle);
	const json* field = window != nullptr ? FindView(window->at("views"), "Resolution") : nullptr;
	if (field == nullptr)
		return labels;
	for (const json& item : field->at("menu").at("items"))
		labels.insert(item.value("label", ""));
	return labels;
}


std::string
ResolutionOf(const json& mode)
{
	return std::to_string(mode.at("h_display").get<unsigned>()) + "x"
		+ std::to_string(mode.at("v_display").get<unsigned>());
}



std::string
MarkedOutput(const json& dump)
{
	const json* window = FindWindow(dump, kTitle);
	if (window == nullptr || window->at("menus").size() < 2)
		return "";
	for (const json& item : window->at("menus")[1].at("items")) {
		if (item.value("marked", false))
			return item.at("label");
	}
	return "";
}


std::string
FieldShown(const json& dump, const std::string& field)
{
	const json* window = FindWindow(dump, kTitle);
	const json* view = window != nullptr ? FindView(window->at("views"), field) : nullptr;
	return view != nullptr ? view->value("shown", "") : "";
}


// The reference points into the dump, which must outlive it; a workspace index past the end of the
// list throws.
const json&
CurrentMode(const json& dump)
{
	return dump.at("workspaces").at(dump.at("workspace").get<size_t>()).at("mode");
}

}	// namespace e2e
