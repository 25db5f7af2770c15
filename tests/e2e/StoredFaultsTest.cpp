// The stored defaults when the disk says no: a stored file that cannot be read, a full disk.
// The program must start, say in one line what it ignored, and tell the user of a save that
// could not be stored what really happened.
#include "Harness.h"

#include "support/ScratchMount.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace e2e;

namespace {

const std::string kSave = "wait\npick \"Resolution\" \"800x600\"\nwait\n"
	"click \"save\"\nalert \"Yes\"\nwait\ndump \"saved.json\"\n";


// Saves 800x600 into a folder that cannot take it: the mode is in use, the alert says why it
// was not saved, and nothing was stored.
void
ExpectUnstoredSave(Session& session, const std::string& reason, const std::string& warning)
{
	RunResult run = session.Run(kSave + "alert \"OK\"\nwait\n");
	ASSERT_EQ(run.status, 0) << run.errors;
	EXPECT_EQ(ProgramErrors(run.errors), warning);
	std::vector<json> sets = run.Ops("set_mode");
	ASSERT_EQ(sets.size(), 1u);

	json saved = session.Dump("saved.json");
	const json& front = saved.at("windows")[0];
	EXPECT_EQ(front.at("kind"), "alert");
	EXPECT_EQ(front.at("title"), "Mode Not Saved");
	EXPECT_EQ(front.at("text"), "The screen now uses this mode, but it could not be saved as "
		"the workspace's default: " + reason + ".");
	EXPECT_EQ(front.at("buttons"), json({"OK"}));
	EXPECT_EQ(saved.at("workspaces")[0].at("mode"), sets[0].at("mode"));
	EXPECT_TRUE(saved.at("workspaces")[0].at("default").is_null());
}

}	// namespace


TEST(StoredFaults, AnUnreadableStoredFileIsOneWarningAndTheNextSaveSaysWhyItKeepsIt)
{
	struct Case {
		const char* what;
		std::function<void(const std::string&)> make;
		std::string why;
		std::string saveFails;	// the reason the save gives; empty when it replaces the file
		std::string notSaved;	// what stderr says of the file then
	};
	const Case cases[] = {
		{"a folder", [](const std::string& file) {
			std::filesystem::create_directories(file + "/inside"); },
			"a folder, not a regular file", "Is a directory", "Is a directory"},
		{"a read error through a link", [](const std::string& file) {
				std::filesystem::create_symlink("/proc/self/mem", file); },
			"Input/output error", "Input/output error",
			"Input/output error; saving would lose what it holds"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		Session session;
		const std::string file = session.Path("settings/workspaces.json");
		test.make(file);
		const std::string warning = "warning: settings " + file + ": " + test.why
			+ "; the stored defaults are ignored\n";
		if (!test.saveFails.empty()) {
			ExpectUnstoredSave(session, test.saveFails, warning
				+ "warning: the default was not saved: " + file + ": " + test.notSaved + "\n");
			continue;
		}
		RunResult save = session.Run(kSave);
		ASSERT_EQ(save.status, 0) << save.errors;
		EXPECT_EQ(ProgramErrors(save.errors), warning);
		RunResult next = session.Run("wait\ndump \"next.json\"\n");
		ASSERT_EQ(next.status, 0) << next.errors;
		EXPECT_EQ(ProgramErrors(next.errors), "");
		EXPECT_EQ(session.Dump("next.json").at("workspaces")[0].at("default"),
			save.Ops("set_mode").at(0).at("mode"));
	}
}


TEST(StoredFaults, ASaveOnAFullDiskSaysTheModeIsInUseAndWhyItWasNotSaved)
{
	Session session;
	testsupport::ScratchMount disk(session.Path("settings"), 64 << 10);
	if (!disk.Unavailable().empty())
		GTEST_SKIP() << disk.Unavailable();
	disk.Fill();
	ExpectUnstoredSave(session, "No space left on device", "warning: the default was not saved: "
		+ session.Path("settings/workspaces.json") + ": No space left on device\n");
}


// A folder the user may not write is read as any other: the saved default comes back, and
// only a new save fails, saying why.
TEST(StoredFaults, AReadOnlyFolderStartsInItsDefaultAndOnlyASaveFails)
{
	Session session;
	testsupport::ScratchMount disk(session.Path("settings"), 64 << 10);
	if (!disk.Unavailable().empty())
		GTEST_SKIP() << disk.Unavailable();
	RunResult saved = session.Run(kSave);
	ASSERT_EQ(saved.status, 0) << saved.errors;
	disk.MakeReadOnly();
	RunResult start = session.Run("wait\ndump \"start.json\"\n");
	ASSERT_EQ(start.status, 0) << start.errors;
	EXPECT_EQ(ProgramErrors(start.errors), "");
	EXPECT_EQ(session.Dump("start.json").at("workspaces")[0].at("mode"),
		saved.Ops("set_mode").at(0).at("mode"));
	const std::string stored = session.StoredSettings();
	// 640x480 is narrower than the window, which is moved back onto the screen and told so
	// while its thread waits in the alert.
	for (const char* mode : {"1024x768", "640x480"}) {
		SCOPED_TRACE(mode);
		RunResult refused = session.Run("wait\npick \"Resolution\" \"" + std::string(mode)
			+ "\"\nwait\nclick \"save\"\nalert \"Yes\"\nwait\ndump \"refused.json\"\n"
			"alert \"OK\"\nwait\n");
		ASSERT_EQ(refused.status, 0) << refused.errors;
		EXPECT_EQ(ProgramErrors(refused.errors), "warning: the default was not saved: "
			+ session.Path("settings/workspaces.json") + ": Read-only file system\n");
		EXPECT_EQ(session.Dump("refused.json").at("windows")[0].at("title"), "Mode Not Saved");
		EXPECT_EQ(session.StoredSettings(), stored);
	}
}


// What the program cannot read in its stored file it keeps: a save of workspace 0 writes back
// another workspace's entry it does not understand, and refuses to replace a file it cannot
// understand at all, saying why in the alert and on stderr.
TEST(StoredFaults, ASaveKeepsWhatItCannotRead)
{
	const std::string mode = R"({"pixel_clock": 65000, "h_display": 1024, )"
		R"("h_sync_start": 1048, "h_sync_end": 1184, "h_total": 1344, "v_display": 768, )"
		R"("v_sync_start": 771, "v_sync_end": 777, "v_total": 806, "timing_flags": 0, )"
		R"("space": 8, "virtual_width": 1024, "virtual_height": 768, "h_display_start": 0, )"
		R"("v_display_start": 0, "flags": 0, "gamma": 2})";
	struct Case {
		const char* what;
		std::string text;
		std::string why;	// stderr's reason at the start
		std::string refusal;	// the alert's reason; empty when the save is stored
	};
	const Case cases[] = {
		{"an unknown key in workspace 2's entry",
			R"({"version": 1, "workspaces": [null, null, )" + mode + ", null]}",
			"\"workspaces\"[2]: unknown key \"gamma\"; that entry is ignored and left in the "
			"file as it is", ""},
		{"a later version", R"({"version": 2, "workspaces": [null, null, )" + mode + ", null]}",
			"not a version 1 settings object; the stored defaults are ignored",
			"Operation not supported"},
		{"more than it is read up to", R"({"version": 1, "workspaces": [null, null, null, )"
			R"(null], "note": ")" + std::string(1 << 20, 'x') + "\"}",
			"larger than 1048576 bytes; the stored defaults are ignored", "File too large"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		Session session;
		const std::string file = session.Path("settings/workspaces.json");
		std::filesystem::create_directories(session.Path("settings"));
		std::ofstream(file) << test.text;
		const std::string warning = "warning: settings " + file + ": " + test.why + "\n";
		if (!test.refusal.empty()) {
			const std::string kept = test.why.substr(0, test.why.find("; the stored"));
			ExpectUnstoredSave(session, test.refusal, warning + "warning: the default was not "
				"saved: " + file + ": " + kept + "; saving would lose what it holds\n");
			EXPECT_EQ(session.StoredSettings(), test.text);
			continue;
		}
		RunResult save = session.Run(kSave);
		ASSERT_EQ(save.status, 0) << save.errors;
		EXPECT_EQ(ProgramErrors(save.errors), warning);
		json stored = json::parse(session.StoredSettings());
		EXPECT_EQ(stored.at("workspaces")[0], save.Ops("set_mode").at(0).at("mode"));
		EXPECT_EQ(stored.at("workspaces")[2], json::parse(mode));
	}
}
