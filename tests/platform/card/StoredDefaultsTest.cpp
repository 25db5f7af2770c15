#include "platform/server/StoredDefaults.h"

#include "platform/support/ModeJson.h"

#include "platform/server/SettingsFile.h"
#include "platform/support/InputFile.h"

#include "CardFixtures.h"
#include "support/ScratchMount.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {
namespace {

// Gives each test an empty place in the temporary directory. The folder itself is not created by
// SetUp, so a test can also start without one.
class StoredDefaultsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The process id keeps test processes that run at the same time apart. Tests within one
		// process share the path, which is why it is cleared both before and after each.
		fFolder = std::filesystem::temp_directory_path()
			/ ("stored-defaults-" + std::to_string(getpid()));
		std::filesystem::remove_all(fFolder);
		fFile = fFolder / StoredDefaults::kFileName;
	}
	void TearDown() override { std::filesystem::remove_all(fFolder); }

	// The stream is a temporary and closes at the end of its statement, so the text is in the file
	// when this returns.
	void WriteFile(const std::string& text)
	{
		std::filesystem::create_directories(fFolder);
		std::ofstream(fFile) << text;
	}

	std::string ReadFile() const
	{
		std::ifstream file(fFile);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	// Names of all entries in the folder, to show leftover temporary files. The folder must exist,
	// or the iterator throws.
	std::set<std::string> Entries() const
	{
		std::set<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator(fFolder))
			names.insert(entry.path().filename().string());
		return names;
	}

	// The full warning for an unreadable or invalid settings file, around the part that differs.
	std::string Warning(const std::string& why) const
	{
		return "settings " + fFile.string() + ": " + why + "; the stored defaults are ignored";
	}

	// Modes that differ only in width, so a test can tell by the width whose mode it got back. The
	// sync start is fixed at 1048, which the width has to stay below.
	static display_mode Mode(uint16 width)
	{
		display_mode mode = {{65000, width, 1048, 1184, 1344, 768, 771, 777, 806, 0}, 8,
			width, 768, 0, 0, 0x100};
		return mode;
	}

	std::filesystem::path fFolder;
	std::filesystem::path fFile;
};

TEST_F(StoredDefaultsTest, MissingFolderMeansNoDefaultsAndNoWarning)
{
	StoredDefaults defaults;
	// Load must clear the text an earlier call left, and not merely refrain from writing one.
	std::string warning = "stale";
	EXPECT_TRUE(defaults.Load(fFolder.string(), &warning));
	EXPECT_EQ(warning, "");
	for (uint32 i = 0; i < StoredDefaults::kWorkspaceCount; i++)
		EXPECT_FALSE(defaults.Default(i)) << i;
}

TEST_F(StoredDefaultsTest, StoreKeepsTheOtherWorkspacesAndSurvivesAReload)
{
	StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
	ASSERT_EQ(defaults.Store(1, Mode(1024)), B_OK);
	ASSERT_EQ(defaults.Store(3, Mode(800)), B_OK);
	// A second store to workspace 1 replaces its mode and must leave workspace 3 as it was.
	ASSERT_EQ(defaults.Store(1, Mode(640)), B_OK);

	StoredDefaults reloaded;
	ASSERT_TRUE(reloaded.Load(fFolder.string(), &warning));
	EXPECT_EQ(warning, "");
	EXPECT_FALSE(reloaded.Default(0));
	ASSERT_TRUE(reloaded.Default(1));
	EXPECT_TRUE(SameMode(*reloaded.Default(1), Mode(640)));
	EXPECT_FALSE(reloaded.Default(2));
	ASSERT_TRUE(reloaded.Default(3));
	EXPECT_TRUE(SameMode(*reloaded.Default(3), Mode(800)));

	// The list has an entry for each of the four workspaces, also for those without a default. The
	// lock file stays behind after a store and is expected here.
	nlohmann::json json = nlohmann::json::parse(ReadFile());
	EXPECT_EQ(json["version"], 1);
	EXPECT_EQ(json["workspaces"].size(), 4u);
	EXPECT_EQ(Entries(), (std::set<std::string>{"workspaces.json", "workspaces.json.lock"}))
		<< "a temporary file remains";
}

// Stores from several threads at once must each keep the others' workspaces: a store that
// read the defaults without the lock would write a file missing another thread's mode. Each
// thread with an object of its own stands for a platform of its own on the same folder.
TEST_F(StoredDefaultsTest, ConcurrentStoresLoseNoWorkspace)
{
	// The first round shares one object among all threads, the second gives each its own. So both
	// the locking inside an object and that between objects are put to the test.
	for (bool shared : {true, false}) {
		std::filesystem::remove_all(fFolder);
		// Held by pointer, so that an object stays where it is when the vector grows while threads
		// already use it.
		std::vector<std::unique_ptr<StoredDefaults>> objects;
		std::vector<std::thread> threads;
		std::string warning;
		for (uint32 workspace = 0; workspace < StoredDefaults::kWorkspaceCount; workspace++) {
			if (!shared || objects.empty()) {
				objects.push_back(std::make_unique<StoredDefaults>());
				ASSERT_TRUE(objects.back()->Load(fFolder.string(), &warning));
			}
			StoredDefaults* defaults = objects.back().get();
			// The pointer and the workspace are captured by value, because both variables end with
			// this turn of the loop while the thread runs on.
			threads.emplace_back([defaults, workspace] {
				// Twenty stores each make it likely that the threads overlap. A thread writes the
				// same mode every time, so the result does not depend on their order.
				for (int i = 0; i < 20; i++)
					EXPECT_EQ(defaults->Store(workspace, Mode(640 + workspace)), B_OK);
			});
		}
		for (std::thread& thread : threads)
			thread.join();
		StoredDefaults reloaded;
		ASSERT_TRUE(reloaded.Load(fFolder.string(), &warning));
		EXPECT_EQ(warning, "");
		for (uint32 workspace = 0; workspace < StoredDefaults::kWorkspaceCount; workspace++) {
			ASSERT_TRUE(reloaded.Default(workspace)) << workspace << (shared ? " shared" : "");
			// Each workspace has a width of its own, 640 plus its number, so a mode stored under
			// the wrong workspace shows as well.
			EXPECT_EQ(reloaded.Default(workspace)->timing.h_display, 640 + workspace);
		}
	}
}

// Two platforms that both loaded the folder before either stored: the second store must keep
// the first one's default, and each then holds what the file holds.
TEST_F(StoredDefaultsTest, TwoPlatformsSavingIntoOneFolderKeepEachOthersDefaults)
{
	StoredDefaults first;
	StoredDefaults second;
	std::string warning;
	ASSERT_TRUE(first.Load(fFolder.string(), &warning));
	ASSERT_TRUE(second.Load(fFolder.string(), &warning));
	ASSERT_EQ(first.Store(0, Mode(1024)), B_OK);
	ASSERT_EQ(second.Store(1, Mode(800)), B_OK);

	StoredDefaults reloaded;
	ASSERT_TRUE(reloaded.Load(fFolder.string(), &warning));
	// `second` loaded when the folder held nothing, so it can know of workspace 0 only by reading
	// the file again during its own store.
	for (const StoredDefaults* defaults : {&reloaded, &second}) {
		ASSERT_TRUE(defaults->Default(0));
		EXPECT_TRUE(SameMode(*defaults->Default(0), Mode(1024)));
		ASSERT_TRUE(defaults->Default(1));
		EXPECT_TRUE(SameMode(*defaults->Default(1), Mode(800)));
	}
}

// A store waits while another platform holds the folder (it is between writing its temporary
// file and renaming it), and then stores on top of what that one stored.
TEST_F(StoredDefaultsTest, StoreWaitsForAnotherWriterAndKeepsItsWork)
{
	StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
	// Takes the same lock as a store does, standing in for another platform in the middle of its
	// work.
	auto other = std::make_unique<SettingsFile>(fFolder.string(), StoredDefaults::kFileName);
	std::string why;
	ASSERT_EQ(other->Lock(&why), B_OK) << why;
	// The suffix has the form of the store's own temporary files. A store that cleared such files
	// before it had the lock would delete this one, and the rename below would fail.
	const std::filesystem::path temporary = fFile.string() + ".tmp-Other1";
	std::ofstream(temporary) << R"({"version": 1, "workspaces": [null, null, )"
		<< ModeToJson(Mode(800)).dump() << ", null]}";

	// The async policy starts the store on a thread of its own at once; a deferred one would not
	// begin until get().
	std::future<status_t> store = std::async(std::launch::async,
		[&defaults] { return defaults.Store(0, Mode(1024)); });
	// A timeout is the wanted result: the store is still blocked after 300 ms.
	EXPECT_EQ(store.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
		<< "the store did not wait for the lock";
	// The file is put in place before the lock is released. In the other order the store could
	// read the folder too early and lose workspace 2.
	std::filesystem::rename(temporary, fFile);
	// Destroying the object releases the lock, which lets the waiting store go on.
	other.reset();
	ASSERT_EQ(store.get(), B_OK);

	StoredDefaults reloaded;
	ASSERT_TRUE(reloaded.Load(fFolder.string(), &warning));
	ASSERT_TRUE(reloaded.Default(0));
	EXPECT_TRUE(SameMode(*reloaded.Default(0), Mode(1024)));
	ASSERT_TRUE(reloaded.Default(2));
	EXPECT_TRUE(SameMode(*reloaded.Default(2), Mode(800)));
}

TEST_F(StoredDefaultsTest, StaleTemporaryFileIsIgnored)
{
	WriteFile(R"({"version": 1, "workspaces": [null, null, null, null]})");
	// Text cut off in the middle, as a writer that died would leave it. Load reads the settings
	// file alone and gives no warning.
	std::ofstream(fFile.string() + ".tmp-AbC123") << R"({"version": 1, "workspaces": [)";
	StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
	EXPECT_EQ(warning, "");
	EXPECT_EQ(defaults.Store(0, Mode(1024)), B_OK);
	StoredDefaults reloaded;
	ASSERT_TRUE(reloaded.Load(fFolder.string(), &warning));
	EXPECT_TRUE(reloaded.Default(0));
}

// Only regular files of the store's own temporary pattern are removed: a link is not
// followed, and names of another length or file are left alone.
TEST_F(StoredDefaultsTest, StoreRemovesOnlyItsOwnStaleTemporaryFiles)
{
	std::filesystem::create_directories(fFolder);
	// Lies beside the test folder and not in it, so TearDown does not reach it and the test
	// removes it at its end.
	const std::filesystem::path outside = fFolder.string() + "-outside";
	std::ofstream(outside) << "keep";
	struct Case {
		std::string name;
		enum { kFile, kLink, kFolder } kind;
		bool removed;
	};
	// A name counts as the store's own if the settings file's name and .tmp- are followed by
	// exactly six letters or digits. Five, seven, or a dot among them do not match, and a link or
	// folder stays even if its name does.
	const Case cases[] = {
		{"workspaces.json.tmp-AbC123", Case::kFile, true},
		{"workspaces.json.tmp-zz9ZZ0", Case::kFile, true},
		{"workspaces.json.tmp-AbC12", Case::kFile, false},
		{"workspaces.json.tmp-AbC1234", Case::kFile, false},
		{"workspaces.json.tmp-AbC.23", Case::kFile, false},
		{"profile.json.tmp-AbC123", Case::kFile, false},
		{"workspaces.json.tmp-Link01", Case::kLink, false},
		{"workspaces.json.tmp-Fold01", Case::kFolder, false},
	};
	for (const Case& test : cases) {
		const std::filesystem::path path = fFolder / test.name;
		if (test.kind == Case::kFile)
			std::ofstream(path) << "{";
		else if (test.kind == Case::kLink)
			std::filesystem::create_symlink(outside, path);
		else
			std::filesystem::create_directory(path);
	}
	StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
	ASSERT_EQ(defaults.Store(0, Mode(1024)), B_OK);
	for (const Case& test : cases) {
		// symlink_status looks at the entry itself. With status, a link would be judged by its
		// target.
		EXPECT_EQ(std::filesystem::symlink_status(fFolder / test.name).type()
			== std::filesystem::file_type::not_found, test.removed) << test.name;
	}
	std::ifstream kept(outside);
	std::string text;
	kept >> text;
	EXPECT_EQ(text, "keep") << "the link's target was touched";
	std::filesystem::remove(outside);
}

// A stored file that cannot be read at all is one warning, like one that cannot be
// understood; the next store replaces it when it holds nothing, or says why it cannot.
TEST_F(StoredDefaultsTest, UnreadableFileIsAWarningAndAStoreReplacesItOrSaysWhy)
{
	struct Case {
		const char* what;
		std::function<void(const std::filesystem::path&)> make;
		std::string why;
		status_t store;
	};
	const Case cases[] = {
		{"a folder", [](const std::filesystem::path& file) {
			std::filesystem::create_directories(file / "inside"); },
			"a folder, not a regular file", B_FROM_POSIX_ERROR(EISDIR)},
		{"a read error through a link",
			[](const std::filesystem::path& file) {
				std::filesystem::create_symlink("/proc/self/mem", file); },
			"Input/output error", B_FROM_POSIX_ERROR(EIO)},
		{"a FIFO", [](const std::filesystem::path& file) {
			ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
			"a FIFO, not a regular file", B_OK},
	};
	for (const Case& test : cases) {
		std::filesystem::remove_all(fFolder);
		std::filesystem::create_directories(fFolder);
		test.make(fFile);
		StoredDefaults defaults;
		std::string warning;
		ASSERT_TRUE(defaults.Load(fFolder.string(), &warning)) << test.what;
		EXPECT_EQ(warning, Warning(test.why)) << test.what;
		EXPECT_FALSE(defaults.Default(0)) << test.what;
		EXPECT_EQ(defaults.Store(0, Mode(1024)), test.store) << test.what;

		StoredDefaults reloaded;
		ASSERT_TRUE(reloaded.Load(fFolder.string(), &warning));
		EXPECT_EQ(warning, test.store == B_OK ? "" : Warning(test.why)) << test.what;
		EXPECT_EQ(bool(reloaded.Default(0)), test.store == B_OK) << test.what;
	}
}

// A full disk and a folder turned read-only: the store gives the system's error, and the
// file, the defaults held and the folder's contents are as they were; the folder still
// loads.
TEST_F(StoredDefaultsTest, StoreOnAFullOrReadOnlyDiskChangesNothing)
{
	// Permission bits do not stop root, so root needs a mount that is really read-only and gets
	// EROFS. Other users get EACCES from a folder without write permission.
	const bool root = geteuid() == 0;
	struct Case {
		const char* what;
		int error;
	};
	const Case cases[] = {{"full", ENOSPC}, {"read-only", root ? EROFS : EACCES}};
	for (const Case& test : cases) {
		std::filesystem::remove_all(fFolder);
		std::unique_ptr<testsupport::ScratchMount> mount;
		// Filling the disk takes a small file system of its own for any user, here of 65536 bytes.
		// Where none can be mounted the whole test is skipped.
		if (root || test.error == ENOSPC) {
			mount = std::make_unique<testsupport::ScratchMount>(fFolder.string(), 64 << 10);
			if (!mount->Unavailable().empty())
				GTEST_SKIP() << mount->Unavailable();
		}
		StoredDefaults defaults;
		std::string warning;
		ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
		// A store that succeeds comes first, so there is a file and a default that the failing one
		// could damage.
		ASSERT_EQ(defaults.Store(0, Mode(1024)), B_OK);
		const std::string before = ReadFile();
		const std::set<std::string> entries = Entries();
		if (test.error == ENOSPC)
			mount->Fill();
		else if (mount != nullptr)
			mount->MakeReadOnly();
		else
			std::filesystem::permissions(fFolder, std::filesystem::perms(0555));

		EXPECT_EQ(defaults.Store(0, Mode(640)), B_FROM_POSIX_ERROR(test.error)) << test.what;
		EXPECT_EQ(ReadFile(), before) << test.what;
		ASSERT_TRUE(defaults.Default(0));
		EXPECT_TRUE(SameMode(*defaults.Default(0), Mode(1024))) << test.what;
		// The file that fills the disk is the test's own and is taken out before the comparison.
		std::set<std::string> after = Entries();
		after.erase("filler");
		EXPECT_EQ(after, entries) << test.what;
		StoredDefaults reopened;
		ASSERT_TRUE(reopened.Load(fFolder.string(), &warning)) << "a read-only folder is no fault";
		EXPECT_EQ(warning, "");
		EXPECT_TRUE(reopened.Default(0)) << test.what;
		// Without write permission on the folder its entries could not be deleted, neither by the
		// next round nor by TearDown.
		if (mount == nullptr)
			std::filesystem::permissions(fFolder, std::filesystem::perms(0755));
	}
}

// What a store cannot understand it keeps: an entry that is no mode is left out of the
// defaults and written back as it was, and a file that cannot be understood as a whole is
// never replaced unless it holds nothing. Each case stores workspace 0.
TEST_F(StoredDefaultsTest, AStoreKeepsWhatItCannotUnderstand)
{
	const std::string valid = ModeToJson(Mode(1024)).dump();
	const std::string unknown = valid.substr(0, valid.size() - 1) + R"(, "gamma": 2})";
	const std::string entryFault = "; that entry is ignored and left in the file as it is";
	const std::string ignored = "; the stored defaults are ignored";
	struct Case {
		std::string text;
		std::string warning;
		bool loadsWorkspace1;
		status_t store;
	};
	const Case cases[] = {
		{"{\"version\": 1, \"workspaces\": [", "not valid JSON: parse error at line 1, "
			"column 31: syntax error while parsing value - unexpected end of input; expected "
			"'[', '{', or a literal" + ignored, false, B_FROM_POSIX_ERROR(EBADMSG)},
		{"", "not valid JSON: parse error at line 1, column 1: syntax error while parsing "
			"value - unexpected end of input; expected '[', '{', or a literal" + ignored,
			false, B_OK},
		{std::string("{\"version\": 1, \"workspaces\": [null, null, null, null]}\0x", 56),
			"a NUL byte at offset 54" + ignored, false, B_FROM_POSIX_ERROR(EBADMSG)},
		{R"({"version": 1, "workspaces": [null, null, null, null], "version": 1})",
			"duplicate key \"version\"" + ignored, false, B_FROM_POSIX_ERROR(EBADMSG)},
		{"[]", "not a version 1 settings object" + ignored, false,
			B_FROM_POSIX_ERROR(EBADMSG)},
		{R"({"version": 2, "workspaces": [null, )" + valid + R"(, null, null]})",
			"not a version 1 settings object" + ignored, false, B_FROM_POSIX_ERROR(ENOTSUP)},
		{R"({"version": 1, "workspaces": [null, )" + valid + R"(, null]})",
			"\"workspaces\" is not a list of 4 entries" + ignored, false,
			B_FROM_POSIX_ERROR(EBADMSG)},
		{R"({"version": 1, "workspaces": [null, )" + valid + R"(, {"space": 8}, null]})",
			"\"workspaces\"[2]: missing key \"pixel_clock\"" + entryFault, true, B_OK},
		{R"({"version": 1, "workspaces": [null, )" + valid + ", " + unknown + ", 7]}",
			"\"workspaces\"[2]: unknown key \"gamma\", and 1 more entry; those entries are "
			"ignored and left in the file as they are", true, B_OK},
		{R"({"version": 1, "note": [1.5, "x"], "workspaces": [null, )" + valid
			+ ", null, null]}", "", true, B_OK},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.text);
		WriteFile(test.text);
		StoredDefaults defaults;
		std::string warning;
		ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
		EXPECT_EQ(warning, test.warning.empty() ? ""
			: "settings " + fFile.string() + ": " + test.warning);
		EXPECT_EQ(bool(defaults.Default(1)), test.loadsWorkspace1);
		EXPECT_FALSE(defaults.Default(2));
		EXPECT_EQ(ReadFile(), test.text) << "Load changed the file";

		std::string why;
		ASSERT_EQ(defaults.Store(0, Mode(800), &why), test.store) << why;
		if (test.store != B_OK) {
			EXPECT_EQ(why, fFile.string() + ": " + test.warning.substr(0,
				test.warning.size() - ignored.size()) + "; saving would lose what it holds");
			EXPECT_EQ(ReadFile(), test.text);
			EXPECT_FALSE(defaults.Default(0));
			continue;
		}
		nlohmann::json expected = test.text.empty() ? nlohmann::json::parse(
			R"({"version": 1, "workspaces": [null, null, null, null]})")
			: nlohmann::json::parse(test.text);
		expected["workspaces"][0] = ModeToJson(Mode(800));
		EXPECT_EQ(nlohmann::json::parse(ReadFile()), expected);
		ASSERT_TRUE(defaults.Default(0));
		EXPECT_EQ(bool(defaults.Default(1)), test.loadsWorkspace1);
	}
}

// A file past the size it is read up to is not replaced, and a store that would make the
// file grow past it is refused, since the next start could not read what it stored.
TEST_F(StoredDefaultsTest, AStoreNeverWritesAFileTooLargeToReadAgain)
{
	const std::string head = R"({"version": 1, "workspaces": [null, null, null, null], )"
		R"("note": ")";
	for (size_t size : {kSettingsFileLimit + 1, kSettingsFileLimit - 100}) {
		SCOPED_TRACE(size);
		const bool room = size <= kSettingsFileLimit;
		const std::string text = head + std::string(size - head.size() - 2, 'x') + "\"}";
		WriteFile(text);
		StoredDefaults defaults;
		std::string warning;
		ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
		EXPECT_EQ(warning, room ? "" : Warning("larger than 1048576 bytes"));
		std::string why;
		EXPECT_EQ(defaults.Store(0, Mode(800), &why), B_FROM_POSIX_ERROR(EFBIG));
		EXPECT_EQ(why, fFile.string() + (room ? ": the file would be larger than 1048576 "
			"bytes, which is more than it is read up to" : ": larger than 1048576 bytes; saving "
			"would lose what it holds"));
		EXPECT_EQ(ReadFile(), text);
	}
}

// The real screens' file: an entry whose monitors cannot be read, and another desk's entry
// with a bad mode, are reported, kept by a store and left out of nothing else; an entry of
// this desk without its list of workspaces makes a store refuse.
TEST_F(StoredDefaultsTest, AScreensEntryThatCannotBeReadIsKeptByAStore)
{
	fFile = fFolder / StoredDefaults::kScreensFileName;
	const MonitorSet desk = {{"DP-1", "", 0, 0}, {"HDMI-1", "DEL", 16601, 808661580}};
	const std::string monitors = R"([{"output": "DP-1", "maker": "", "product": 0, )"
		R"("serial": 0}, {"output": "HDMI-1", "maker": "DEL", "product": 16601, )"
		R"("serial": 808661580}])";
	const std::string valid = ModeToJson(Mode(1024)).dump();
	const std::string text = R"({"version": 1, "screens": [)"
		R"({"monitors": "DP-1", "workspaces": [null, null, null, null]}, )"
		R"({"monitors": [], "workspaces": [null, {"space": 8}, null, null]}, )"
		R"({"monitors": )" + monitors + R"(, "workspaces": [null, )" + valid
		+ ", null, null]}]}";
	WriteFile(text);
	StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning, desk));
	EXPECT_EQ(warning, "settings " + fFile.string() + ": \"screens\"[0]: \"monitors\" is "
		"not a list, and 1 more entry; those entries are ignored and left in the file as "
		"they are");
	ASSERT_TRUE(defaults.Default(1));
	ASSERT_EQ(defaults.Store(0, Mode(800)), B_OK);
	nlohmann::json expected = nlohmann::json::parse(text);
	expected["screens"][2]["workspaces"][0] = ModeToJson(Mode(800));
	EXPECT_EQ(nlohmann::json::parse(ReadFile()), expected);

	const std::string broken = R"({"version": 1, "screens": [{"monitors": )" + monitors
		+ R"(, "workspaces": {}}]})";
	WriteFile(broken);
	std::string why;
	EXPECT_EQ(defaults.Store(0, Mode(800), &why), B_FROM_POSIX_ERROR(EBADMSG));
	EXPECT_EQ(why, fFile.string() + ": \"screens\"[0]: \"workspaces\" is not a list of 4 "
		"entries; saving would lose what it holds");
	EXPECT_EQ(ReadFile(), broken);
}

// Defaults saved while a compositor's monitors were known by their connectors alone still
// belong to them; once a save stores them under their monitors' words, that entry is theirs,
// starting from the one before, which stays in the file.
TEST_F(StoredDefaultsTest, DefaultsStoredByConnectorAloneStillBelongToTheMonitors)
{
	fFile = fFolder / StoredDefaults::kScreensFileName;
	const MonitorSet told = {{"Meta-0", "MetaProducts Inc. MetaMonitor 0x1", 0, 0},
		{"Meta-1", "MetaProducts Inc. MetaMonitor 0x2", 0, 0}};
	const MonitorSet alone = ByConnectorAlone(told);
	const MonitorSet other = {{"Meta-0", "Another Monitor 0x3", 0, 0},
		{"Meta-1", "MetaProducts Inc. MetaMonitor 0x2", 0, 0}};
	StoredDefaults before;
	std::string warning;
	ASSERT_TRUE(before.Load(fFolder.string(), &warning, alone));
	ASSERT_EQ(before.Store(0, Mode(1024)), B_OK);
	ASSERT_EQ(before.Store(2, Mode(800)), B_OK);

	StoredDefaults now;
	ASSERT_TRUE(now.Load(fFolder.string(), &warning, told, alone));
	ASSERT_TRUE(now.Default(0));
	EXPECT_TRUE(SameMode(*now.Default(0), Mode(1024)));
	ASSERT_EQ(now.Store(0, Mode(640)), B_OK);
	StoredDefaults again;
	ASSERT_TRUE(again.Load(fFolder.string(), &warning, told, alone));
	ASSERT_TRUE(again.Default(0) && again.Default(2));
	EXPECT_TRUE(SameMode(*again.Default(0), Mode(640))) << "their own entry wins";
	EXPECT_TRUE(SameMode(*again.Default(2), Mode(800))) << "started from the former one";
	EXPECT_EQ(nlohmann::json::parse(ReadFile())["screens"].size(), 2u);

	StoredDefaults plain;
	ASSERT_TRUE(plain.Load(fFolder.string(), &warning, other));
	EXPECT_FALSE(plain.Default(0)) << "without former monitors nothing else counts";
}

TEST_F(StoredDefaultsTest, UnusableFolderAndBadRequests)
{
	StoredDefaults defaults;
	// Before a successful Load there is no folder to store in.
	EXPECT_EQ(defaults.Store(0, Mode(1024)), B_NO_INIT);
	std::string warning;
	EXPECT_FALSE(defaults.Load("", &warning));
	EXPECT_FALSE(warning.empty());
	// Creates an empty file, whose path is then passed as if it were the folder.
	WriteFile("");
	EXPECT_FALSE(defaults.Load(fFile.string(), &warning));
	EXPECT_EQ(warning, "settings folder " + fFile.string() + " is not a folder");

	// The same object can be used after failed loads. The empty settings file now brings a
	// warning, but the folder is usable and Load succeeds.
	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
	// The count itself is the first index out of range: a store gives B_BAD_INDEX, and a read
	// simply finds no default.
	EXPECT_EQ(defaults.Store(StoredDefaults::kWorkspaceCount, Mode(1024)), B_BAD_INDEX);
	EXPECT_FALSE(defaults.Default(StoredDefaults::kWorkspaceCount));
}

TEST_F(StoredDefaultsTest, FailedStoreChangesNothing)
{
	StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
	ASSERT_EQ(defaults.Store(0, Mode(1024)), B_OK);
	const std::string before = ReadFile();
	// The file's name taken by a folder makes the rename fail after the temporary is written.
	std::filesystem::remove(fFile);
	// With an entry inside, the folder cannot be taken for an empty one and quietly removed.
	std::filesystem::create_directories(fFile / "occupied");
	EXPECT_EQ(defaults.Store(0, Mode(640)), B_FROM_POSIX_ERROR(EISDIR));
	// The mode held in memory must change only once the file is in place, so the old 1024 is still
	// there.
	ASSERT_TRUE(defaults.Default(0));
	EXPECT_TRUE(SameMode(*defaults.Default(0), Mode(1024)));
	// The first name is now the folder made above; no temporary file may stand beside it.
	EXPECT_EQ(Entries(), (std::set<std::string>{"workspaces.json", "workspaces.json.lock"}))
		<< "the temporary file was left behind";
	EXPECT_FALSE(before.empty());
}

}	// namespace
}	// namespace BPrivate

namespace BPrivate {
namespace {

// Whatever takes the lock file's name is refused at once, named and said what it is, and
// left as it was: a FIFO would otherwise hold the store in open() for ever.
TEST_F(StoredDefaultsTest, ALockFileThatIsNoRegularFileIsRefusedAndNamed)
{
	const std::filesystem::path lock = fFile.string() + ".lock";
	struct Case {
		const char* what;
		std::function<void()> make;
		std::string why;
	};
	// Each row expects the lock file's path and what was found there. The link points to a name
	// that does not exist, since opening a lock through it with permission to create would make
	// that file.
	const Case cases[] = {
		{"a FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); },
			lock.string() + ": a FIFO, not a regular file"},
		{"a folder", [&] { std::filesystem::create_directories(lock); },
			lock.string() + ": Is a directory"},
		{"a link", [&] { std::filesystem::create_symlink(fFolder / "elsewhere", lock); },
			lock.string() + ": a symbolic link, which the lock is never taken through"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		std::filesystem::remove_all(fFolder);
		std::filesystem::create_directories(fFolder);
		test.make();
		StoredDefaults defaults;
		std::string warning;
		// Loading succeeds in all three rows, so a bad lock file shows up at the first store.
		ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
		std::string why;
		// Run on another thread so that a store stuck on the FIFO is noticed after ten seconds.
		std::future<status_t> store = std::async(std::launch::async,
			[&] { return defaults.Store(0, Mode(1024), &why); });
		ASSERT_EQ(store.wait_for(std::chrono::seconds(10)), std::future_status::ready);
		EXPECT_NE(store.get(), B_OK);
		EXPECT_EQ(why, test.why);
		// Without the lock nothing may be written: neither the settings file nor, through the
		// link, a file at its target.
		EXPECT_FALSE(std::filesystem::exists(fFile));
		EXPECT_FALSE(std::filesystem::exists(fFolder / "elsewhere"));
	}
}

}	// namespace
}	// namespace BPrivate
