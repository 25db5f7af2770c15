// Input files the user may name by mistake: a trace that is one of the inputs, and inputs that
// are no regular files. Each ends the start with one line and leaves every file as it was.
#include "Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace e2e;

namespace {

int
LineCount(const std::string& text)
{
	return int(std::count(text.begin(), text.end(), '\n'));
}

}	// namespace


// Emptying the trace wiped the script (and the run exited 0) or destroyed the profile or the
// stored defaults.
TEST(InputFiles, TraceThatIsAnInputIsRefusedAndTheInputKept)
{
	const std::string script = "wait\n";
	const std::string stored = "{\"version\": 1, \"workspaces\": [null, null, null, null]}\n";
	struct Case {
		const char* name;
		std::string (*trace)(const Session&);
	};
	const Case cases[] = {
		{"the script", [](const Session& s) { return s.Path("script1.sim"); }},
		{"the profile", [](const Session& s) { return s.Path("profile.json"); }},
		{"the stored defaults", [](const Session& s) { return s.Path("settings/workspaces.json"); }},
		{"a link to the script", [](const Session& s) { return s.Path("link.jsonl"); }},
		{"a path through ..", [](const Session& s) { return s.Path("settings/../profile.json"); }},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		Session session;
		session.UseProfile({{"name", "mine"}});
		std::string profile = testsupport::ReadFile(session.Path("profile.json"));
		std::filesystem::create_directory(session.Path("settings"));
		testsupport::WriteFile(session.Path("settings/workspaces.json"), stored);
		testsupport::WriteFile(session.Path("script1.sim"), script);
		ASSERT_EQ(link(session.Path("script1.sim").c_str(), session.Path("link.jsonl").c_str()), 0);
		session.SetEnv("SIM_TRACE", test.trace(session));
		RunResult run = session.Run(script);
		EXPECT_EQ(run.status, 2);
		EXPECT_EQ(run.errors.rfind("SIM_TRACE: ", 0), 0u) << run.errors;
		EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
		EXPECT_EQ(testsupport::ReadFile(session.Path("script1.sim")), script);
		EXPECT_EQ(testsupport::ReadFile(session.Path("profile.json")), profile);
		EXPECT_EQ(session.StoredSettings(), stored);
	}
}


// A trace whose disk is full costs the program nothing but the records, and says so once.
TEST(InputFiles, TraceThatCannotBeWrittenIsOneWarning)
{
	Session session;
	session.SetEnv("SIM_TRACE", "/dev/full");
	RunResult run = session.Run("wait\npick \"Resolution\" \"800x600\"\nwait\n");
	EXPECT_EQ(run.status, 0);
	EXPECT_EQ(ProgramErrors(run.errors), "warning: SIM_TRACE: cannot write /dev/full: "
		"No space left on device; records are lost\n");
}


// A FIFO blocked the start forever, /dev/zero was read until memory ran out, and a script
// whose read failed (EIO) ran as an empty one and exited 0.
TEST(InputFiles, InputThatIsNoRegularFileEndsWithStatusTwo)
{
	struct Case {
		const char* variable;
		const char* path;		// relative paths are made in the session's folder
		const char* reason;
	};
	const Case cases[] = {
		{"SIM_SCRIPT", "fifo", "a FIFO, not a regular file"},
		{"SIM_CARD", "fifo", "a FIFO, not a regular file"},
		{"SIM_SCRIPT", "/dev/zero", "a character device, not a regular file"},
		{"SIM_CARD", "/dev/urandom", "a character device, not a regular file"},
		{"SIM_SCRIPT", "/proc/self/mem", "Input/output error"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(std::string(test.variable) + "=" + test.path);
		Session session;
		std::string path = test.path[0] == '/' ? test.path : session.Path(test.path);
		if (test.path[0] != '/') {
			ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
		}
		session.SetEnv(test.variable, path);
		RunResult run = session.Run("wait\n", 20);
		EXPECT_EQ(run.status, 2);
		EXPECT_EQ(LineCount(run.errors), 1) << run.errors;
		EXPECT_NE(run.errors.find(path + ": " + test.reason), std::string::npos) << run.errors;
	}
}


// A key with a newline gave three lines, a 10 MB script line was echoed whole, and a failed
// screenshot did not say why.
TEST(InputFiles, EveryErrorIsOneShortLine)
{
	struct Case {
		const char* name;
		std::string profile;	// empty: the built-in card
		std::string script;
		int status;
		const char* quoted;		// how the offending text shows in the line
	};
	const Case cases[] = {
		{"a key with a newline", R"({"name": "x", "bad\nkey\r\n": 1})", "wait\n", 2,
			"bad\\nkey\\r\\n"},
		{"a control character in a label", "", "wait\nclick \"a\x01\x1b[31m\"\n", 3,
			"a\\x01\\x1B[31m"},
		{"a label of 10 MB", "", "wait\nclick \"" + std::string(10 << 20, 'x') + "\"\n", 3,
			"xxxxxxxx"},
		// Always "error while writing to output stream", whatever went wrong.
		{"a screenshot on a full disk", "", "wait\nscreenshot \"/dev/full\"\n", 3,
			"screenshot: cannot write /dev/full: No space left on device"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		Session session;
		if (!test.profile.empty()) {
			testsupport::WriteFile(session.Path("raw.json"), test.profile);
			session.UseCard(session.Path("raw.json"));
		}
		RunResult run = session.Run(test.script);
		EXPECT_EQ(run.status, test.status);
		EXPECT_EQ(LineCount(run.errors), 1) << run.errors.substr(0, 2000);
		EXPECT_LT(run.errors.size(), 2000u);
		EXPECT_NE(run.errors.find(test.quoted), std::string::npos) << run.errors.substr(0, 2000);
	}
}


// A picture file beside the program that cannot be shown was replaced by the built-in one
// without a word, or (over 64 scans) dropped silently.
TEST(InputFiles, PictureThatCannotBeShownIsOneWarningAndTheBuiltInOneIsShown)
{
	Session session;
	testsupport::WriteFile(session.Path("combined6.jpg"), "not a picture");
	ASSERT_EQ(mkfifo(session.Path("empire6.jpg").c_str(), 0600), 0);
	std::filesystem::create_directory(session.Path("rebel6.jpg"));
	RunResult run = session.Run("wait\ndump \"open.json\"\n");
	EXPECT_EQ(run.status, 0);
	// Only our own lines are counted: a sanitizer build adds its report at exit.
	size_t warnings = 0;
	for (size_t at = run.errors.find("warning: "); at != std::string::npos;
			at = run.errors.find("warning: ", at + 1))
		warnings++;
	EXPECT_EQ(warnings, 3u) << run.errors;
	const char* expected[] = {
		"warning: picture combined6.jpg: not a JPEG picture, or a damaged one; the built-in "
			"picture is shown instead\n",
		"warning: picture empire6.jpg: a FIFO, not a regular file; the built-in picture is "
			"shown instead\n",
		"warning: picture rebel6.jpg: a folder, not a regular file; the built-in picture is "
			"shown instead\n",
	};
	for (const char* line : expected)
		EXPECT_NE(run.errors.find(line), std::string::npos) << run.errors;
	json dump = session.Dump("open.json");
	const json* window = FindWindow(dump, "Bivisor Setup");
	ASSERT_NE(window, nullptr);
	const json* picture = FindView(window->at("views"), "rightView");
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->at("bitmap"), "combined6.jpg");
}
