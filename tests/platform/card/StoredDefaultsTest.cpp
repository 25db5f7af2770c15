#include "platform/server/StoredDefaults.h"

#include "platform/card/ModeJson.h"

#include "CardFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace BPrivate {
namespace {

class StoredDefaultsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fFolder = std::filesystem::temp_directory_path()
			/ ("stored-defaults-" + std::to_string(getpid()));
		std::filesystem::remove_all(fFolder);
		fFile = fFolder / StoredDefaults::kFileName;
	}
	void TearDown() override { std::filesystem::remove_all(fFolder); }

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

	nlohmann::json json = nlohmann::json::parse(ReadFile());
	EXPECT_EQ(json["version"], 1);
	EXPECT_EQ(json["workspaces"].size(), 4u);
	for (const auto& entry : std::filesystem::directory_iterator(fFolder))
		EXPECT_EQ(entry.path().filename(), StoredDefaults::kFileName) << "a temporary file remains";
}

// Stores from several threads at once must each keep the others' workspaces: a store that
// read the defaults without the lock would write a file missing another thread's mode.
TEST_F(StoredDefaultsTest, ConcurrentStoresLoseNoWorkspace)
{
	StoredDefaults defaults;
	std::string warning;
	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
	std::vector<std::thread> threads;
	for (uint32 workspace = 0; workspace < StoredDefaults::kWorkspaceCount; workspace++) {
		threads.emplace_back([&defaults, workspace] {
			for (int i = 0; i < 20; i++)
				EXPECT_EQ(defaults.Store(workspace, Mode(640 + workspace)), B_OK);
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	StoredDefaults reloaded;
	ASSERT_TRUE(reloaded.Load(fFolder.string(), &warning));
	EXPECT_EQ(warning, "");
	for (uint32 workspace = 0; workspace < StoredDefaults::kWorkspaceCount; workspace++) {
		ASSERT_TRUE(reloaded.Default(workspace)) << workspace;
		EXPECT_EQ(reloaded.Default(workspace)->timing.h_display, 640 + workspace);
	}
}

TEST_F(StoredDefaultsTest, StaleTemporaryFileIsIgnored)
{
	WriteFile(R"({"version": 1, "workspaces": [null, null, null, null]})");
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

TEST_F(StoredDefaultsTest, CorruptFileIsReportedIgnoredAndKeptUntilTheNextStore)
{
	const std::string valid = ModeToJson(Mode(1024)).dump();
	struct Case {
		std::string text;
		std::string why;
	};
	const Case cases[] = {
		{"{\"version\": 1, \"workspaces\": [", "not valid JSON: parse error at line 1, "
			"column 31: syntax error while parsing value - unexpected end of input; expected "
			"'[', '{', or a literal"},
		{"", "not valid JSON: parse error at line 1, column 1: syntax error while parsing "
			"value - unexpected end of input; expected '[', '{', or a literal"},
		{std::string("{\"version\": 1, \"workspaces\": [null, null, null, null]}\0x", 56),
			"a NUL byte at offset 54"},
		{R"({"version": 1, "workspaces": [null, null, null, null], "version": 1})",
			"duplicate key \"version\""},
		{"[]", "not a version 1 settings object"},
		{R"({"version": 2, "workspaces": [null, null, null, null]})",
			"not a version 1 settings object"},
		{R"({"version": 1, "workspaces": [null, null, null]})",
			"\"workspaces\" is not a list of 4 entries"},
		{R"({"version": 1, "workspaces": [null, )" + valid + R"(, {"space": 8}, null]})",
			"\"workspaces\"[2]: missing key \"pixel_clock\""},
		{R"({"version": 1, "workspaces": [null, null, null, 7]})",
			"\"workspaces\"[3]: a mode is not an object"}
	};
	for (const Case& test : cases) {
		WriteFile(test.text);
		StoredDefaults defaults;
		std::string warning;
		ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
		EXPECT_EQ(warning, "settings " + fFile.string() + ": " + test.why
			+ "; the stored defaults are ignored");
		EXPECT_FALSE(defaults.Default(1)) << test.text;
		EXPECT_EQ(ReadFile(), test.text) << "Load changed the file";
	}
	StoredDefaults defaults;
	std::string warning;
	defaults.Load(fFolder.string(), &warning);
	ASSERT_EQ(defaults.Store(2, Mode(800)), B_OK);
	StoredDefaults reloaded;
	ASSERT_TRUE(reloaded.Load(fFolder.string(), &warning));
	EXPECT_EQ(warning, "");
	EXPECT_TRUE(reloaded.Default(2));
}

TEST_F(StoredDefaultsTest, UnusableFolderAndBadRequests)
{
	StoredDefaults defaults;
	EXPECT_EQ(defaults.Store(0, Mode(1024)), B_NO_INIT);
	std::string warning;
	EXPECT_FALSE(defaults.Load("", &warning));
	EXPECT_FALSE(warning.empty());
	WriteFile("");
	EXPECT_FALSE(defaults.Load(fFile.string(), &warning));
	EXPECT_EQ(warning, "settings folder " + fFile.string() + " is not a folder");

	ASSERT_TRUE(defaults.Load(fFolder.string(), &warning));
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
	std::filesystem::create_directories(fFile / "occupied");
	EXPECT_EQ(defaults.Store(0, Mode(640)), B_ERROR);
	ASSERT_TRUE(defaults.Default(0));
	EXPECT_TRUE(SameMode(*defaults.Default(0), Mode(1024)));
	size_t entries = 0;
	for (const auto& entry : std::filesystem::directory_iterator(fFolder))
		entries += entry.is_regular_file();
	EXPECT_EQ(entries, 0u) << "the temporary file was left behind";
	EXPECT_FALSE(before.empty());
}

}	// namespace
}	// namespace BPrivate
