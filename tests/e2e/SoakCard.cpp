/*
 * Learns what a card offers by driving the program through one short script and reading the dumps
 * it leaves. LearnCard runs the script that LearningScript writes, takes the opening output and
 * the enabled outputs from the first dump, then hands the two dumps of each output to LearnOutput.
 * Script and reader build the dump names from the same index into kOutputs, so both loops must
 * change together.
 */
#include "SoakCard.h"

#include "SoakInvariants.h"

#include <gtest/gtest.h>

namespace e2e {

const std::vector<std::string> kOutputs = {"Monitor", "Desktop TV (PAL)", "Desktop TV (NTSC)",
	"Video TV (PAL)", "Video TV (NTSC)"};

namespace {

// Chooses every output in turn, and a two-head mode in each, with a dump after every step.
std::string
LearningScript()
{
	std::string script = "wait\ndump \"learn-open.json\"\n";
	for (size_t i = 0; i < kOutputs.size(); i++) {
		std::string name = "learn-" + std::to_string(i);
		script += "menu \"Output\" " + Quote(kOutputs[i]) + "\nwait\ndump \"" + name
			+ ".json\"\nclick \"Dual Head\"\nwait\ndump \"" + name + "-dual.json\"\n"
			"click \"Single Head\"\nwait\n";
	}
	return script;
}


// The TV-head menu is on the bar and enabled.
bool
TvHeadEnabled(const json& dump)
{
	const json* window = FindWindow(dump, "Bivisor Setup");
	if (window == nullptr)
		return false;
	for (const json& menu : window->at("menus")) {
		if (menu.at("label") == "TV head")
			return menu.at("enabled").get<bool>();
	}
	return false;
}


// Files the facts under the output the dump shows marked, not the one the script asked for. A
// disabled output leaves the earlier one marked, so that one's labels are cleared and written
// again instead of doubled.
void
LearnOutput(const json& chosen, const json& dual, SoakCard* card)
{
	std::string output = MarkedOutput(chosen);
	std::vector<std::string>& labels = card->resolutions[output];
	labels.clear();
	for (const std::string& label : ResolutionLabels(chosen))
		labels.push_back(label);
	if (output != kOutputs[0] && TvHeadEnabled(dual))
		card->tvHeadOutputs.insert(output);
}


std::set<std::string>
EnabledOutputs(const json& window)
{
	std::set<std::string> outputs;
	for (const json& item : window.at("menus").at(1).at("items")) {
		if (item.at("enabled").get<bool>())
			outputs.insert(item.at("label").get<std::string>());
	}
	return outputs;
}

}	// namespace


SoakCard
LearnCard(Session& session, const std::string& card)
{
	SoakCard result;
	session.UseCard(card);
	RunResult run = session.Run(LearningScript());
	// ASSERT_EQ cannot be used in a function that returns a value, so the failure is recorded here
	// and the return is explicit.
	EXPECT_EQ(run.status, 0) << run.errors;
	if (run.status != 0)
		return result;
	json open = session.Dump("learn-open.json");
	const json* window = FindWindow(open, "Bivisor Setup");
	EXPECT_NE(window, nullptr);
	if (window == nullptr)
		return result;
	result.openedOutput = MarkedOutput(open);
	result.enabledOutputs = EnabledOutputs(*window);
	for (size_t i = 0; i < kOutputs.size(); i++) {
		std::string name = "learn-" + std::to_string(i);
		LearnOutput(session.Dump(name + ".json"), session.Dump(name + "-dual.json"), &result);
	}
	return result;
}

}	// namespace e2e
