// Reading the SIM_* variables: defaults, and the one line each unusable value gives.
#include "standin/Environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <sys/stat.h>

using namespace BPrivate;

namespace {

typedef std::map<std::string, std::string> Variables;


VariableLookup
LookupIn(const Variables& variables)
{
	return [&variables](const char* name) -> const char* {
		auto found = variables.find(name);
		return found != variables.end() ? found->second.c_str() : nullptr;
	};
}


std::string
TemporaryFolder()
{
	std::string pattern = (std::filesystem::temp_directory_path() / "bivisor-env-XXXXXX")
		.string();
	if (mkdtemp(pattern.data()) == nullptr)
		throw std::runtime_error("cannot make a temporary folder");
	return pattern;
}

}	// namespace


TEST(Environment, Defaults)
{
	struct Case {
		const char* name;
		Variables variables;
		SimEnvironment::Display display;
		std::string settings;
	};
	const Case cases[] = {
		{"no display", {{"HOME", "/home/u"}}, SimEnvironment::kHeadless,
			"/home/u/.config/bivisor-sim"},
		{"a display", {{"HOME", "/home/u"}, {"DISPLAY", ":0"}},
			SimEnvironment::kWindowIfReachable,
			"/home/u/.config/bivisor-sim"},
		{"an empty display", {{"HOME", "/h"}, {"DISPLAY", ""}}, SimEnvironment::kHeadless,
			"/h/.config/bivisor-sim"},
		{"XDG_CONFIG_HOME", {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/cfg"}},
			SimEnvironment::kHeadless, "/cfg/bivisor-sim"},
		{"everything given", {{"SIM_DISPLAY", "headless"}, {"DISPLAY", ":0"},
			{"SIM_SETTINGS", "/s"}, {"SIM_CARD", "singlehead"}, {"SIM_SCRIPT", "a.sim"},
			{"SIM_TRACE", "t.jsonl"}}, SimEnvironment::kHeadless, "/s"},
		{"window asked for", {{"SIM_DISPLAY", "window"}, {"SIM_SETTINGS", "/s"}},
			SimEnvironment::kWindow, "/s"},
		{"desktop asked for", {{"SIM_DISPLAY", "desktop"}, {"SIM_SETTINGS", "/s"}},
			SimEnvironment::kDesktop, "/s"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		SimEnvironment environment;
		std::string error;
		ASSERT_TRUE(ReadEnvironment(LookupIn(test.variables), &environment, &error)) << error;
		EXPECT_EQ(environment.display, test.display);
		EXPECT_EQ(environment.settingsFolder, test.settings);
		bool given = test.variables.count("SIM_CARD") > 0;
		EXPECT_EQ(environment.card.name, given ? "singlehead" : "dualhead-tv");
		EXPECT_EQ(environment.scriptPath, given ? "a.sim" : "");
		EXPECT_EQ(environment.tracePath, given ? "t.jsonl" : "");
	}
}


// A real card is a row of the card table by its name; only the RandR card names a display.
TEST(Environment, RealCardsAreFoundByNameAndTheRandrCardNamesItsDisplay)
{
	struct Case {
		Variables variables;
		std::string card;		// empty: auto
		std::string display;
	};
	const Case cases[] = {
		{{{"SIM_CARD", "randr"}, {"DISPLAY", ":7"}}, "randr", ":7"},
		{{{"SIM_CARD", "randr::9"}, {"DISPLAY", ":7"}}, "randr", ":9"},
		{{{"SIM_CARD", "randr:host:3.0"}}, "randr", "host:3.0"},
		{{{"SIM_CARD", "wlroots"}, {"DISPLAY", ":7"}}, "wlroots", ""},
		{{{"SIM_CARD", "mutter"}}, "mutter", ""},
		{{{"SIM_CARD", "kwin"}}, "kwin", ""},
		{{{"SIM_CARD", "auto"}}, "", ""},
	};
	for (const Case& test : cases) {
		Variables variables = test.variables;
		variables["HOME"] = "/h";
		SCOPED_TRACE(variables["SIM_CARD"]);
		SimEnvironment environment;
		std::string error;
		ASSERT_TRUE(ReadEnvironment(LookupIn(variables), &environment, &error)) << error;
		EXPECT_EQ(environment.autoCard, test.card.empty());
		EXPECT_EQ(environment.realCard != nullptr ? environment.realCard->name : "", test.card);
		EXPECT_EQ(environment.realDisplay, test.display);
	}
	SimEnvironment simulated;
	std::string error;
	Variables variables = {{"HOME", "/h"}, {"DISPLAY", ":7"}};
	ASSERT_TRUE(ReadEnvironment(LookupIn(variables), &simulated, &error));
	EXPECT_EQ(simulated.realCard, nullptr) << "the default card never touches a real screen";
	EXPECT_FALSE(simulated.autoCard);
}


// The real card's screen is the user's desktop, so its windows default to going there.
TEST(Environment, RealCardShowsTheWindowsOnTheDesktopUnlessADisplayIsAskedFor)
{
	struct Case {
		Variables variables;
		SimEnvironment::Display display;
	};
	const Case cases[] = {
		{{{"SIM_CARD", "randr"}, {"DISPLAY", ":7"}}, SimEnvironment::kDesktop},
		{{{"SIM_CARD", "randr::9"}}, SimEnvironment::kDesktop},
		{{{"SIM_CARD", "randr"}, {"DISPLAY", ":7"}, {"SIM_DISPLAY", "window"}},
			SimEnvironment::kWindow},
		{{{"SIM_CARD", "randr"}, {"DISPLAY", ":7"}, {"SIM_DISPLAY", "headless"}},
			SimEnvironment::kHeadless},
		{{{"DISPLAY", ":7"}}, SimEnvironment::kWindowIfReachable},
	};
	for (const Case& test : cases) {
		Variables variables = test.variables;
		variables["HOME"] = "/h";
		SCOPED_TRACE(variables["SIM_CARD"] + " " + variables["SIM_DISPLAY"]);
		SimEnvironment environment;
		std::string error;
		ASSERT_TRUE(ReadEnvironment(LookupIn(variables), &environment, &error)) << error;
		EXPECT_EQ(environment.display, test.display);
	}
}


TEST(Environment, UnusableVariablesAreNamed)
{
	struct Case {
		Variables variables;
		std::string error;		// the start of the line
	};
	const Case cases[] = {
		{{{"SIM_DISPLAY", "fullscreen"}, {"HOME", "/h"}},
			"SIM_DISPLAY: \"fullscreen\" is none of window, desktop and headless"},
		{{{"SIM_CARD", "/no/such/profile.json"}, {"HOME", "/h"}}, "SIM_CARD: "},
		{{}, "SIM_SETTINGS: not set, and neither XDG_CONFIG_HOME nor HOME"},
		{{{"SIM_CARD", "randr"}, {"HOME", "/h"}}, "SIM_CARD: randr: DISPLAY is not set"},
		{{{"SIM_CARD", "randr:"}, {"DISPLAY", ":0"}, {"HOME", "/h"}},
			"SIM_CARD: randr: no display"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.error);
		SimEnvironment environment;
		std::string error;
		EXPECT_FALSE(ReadEnvironment(LookupIn(test.variables), &environment, &error));
		EXPECT_EQ(error.rfind(test.error, 0), 0u) << error;
		EXPECT_EQ(error.find('\n'), std::string::npos);
	}
}


TEST(Environment, SettingsFolderIsCreatedOrRefused)
{
	std::string root = TemporaryFolder();
	std::string error;
	EXPECT_TRUE(PrepareSettingsFolder(root + "/a/b", &error)) << error;
	EXPECT_TRUE(std::filesystem::is_directory(root + "/a/b"));
	EXPECT_TRUE(PrepareSettingsFolder(root + "/a/b", &error));

	std::ofstream(root + "/file") << "x";
	EXPECT_FALSE(PrepareSettingsFolder(root + "/file", &error));
	EXPECT_EQ(error, "SIM_SETTINGS: " + root + "/file is not a folder");
	EXPECT_FALSE(PrepareSettingsFolder(root + "/file/below", &error));
	EXPECT_EQ(error.rfind("SIM_SETTINGS: cannot create " + root + "/file/below: ", 0), 0u);
	std::filesystem::remove_all(root);
}


TEST(Environment, ScriptFileMustBeReadable)
{
	std::string root = TemporaryFolder();
	std::string text;
	std::string error;
	EXPECT_FALSE(ReadScriptFile(root + "/missing.sim", &text, &error));
	EXPECT_EQ(error, "SIM_SCRIPT: cannot read " + root + "/missing.sim: No such file or directory");
	EXPECT_FALSE(ReadScriptFile(root, &text, &error));
	EXPECT_EQ(error, "SIM_SCRIPT: cannot read " + root + ": a folder, not a regular file");
	// A FIFO blocked forever, and a failing read (EIO) ran as an empty script.
	ASSERT_EQ(mkfifo((root + "/fifo.sim").c_str(), 0600), 0);
	EXPECT_FALSE(ReadScriptFile(root + "/fifo.sim", &text, &error));
	EXPECT_EQ(error, "SIM_SCRIPT: cannot read " + root + "/fifo.sim: a FIFO, not a regular file");
	EXPECT_FALSE(ReadScriptFile("/proc/self/mem", &text, &error));
	EXPECT_EQ(error, "SIM_SCRIPT: cannot read /proc/self/mem: Input/output error");
	std::ofstream(root + "/s.sim") << "wait\n";
	EXPECT_TRUE(ReadScriptFile(root + "/s.sim", &text, &error));
	EXPECT_EQ(text, "wait\n");
	std::filesystem::remove_all(root);
}
