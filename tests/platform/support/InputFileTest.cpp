// Reading input files: only regular files, never blocking, never past the limit, and every
// refusal with its reason.
#include "support/InputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace BPrivate;

namespace {

class InputFileTest : public testing::Test {
protected:
	void SetUp() override
	{
		std::string pattern = (std::filesystem::temp_directory_path()
			/ "bivisor-input-XXXXXX").string();
		ASSERT_NE(mkdtemp(pattern.data()), nullptr);
		fFolder = pattern;
	}

	void TearDown() override { std::filesystem::remove_all(fFolder); }

	std::string Path(const std::string& name) const { return fFolder + "/" + name; }

	std::string Write(const std::string& name, const std::string& text) const
	{
		std::ofstream(Path(name), std::ios::binary) << text;
		return Path(name);
	}

	std::string fFolder;
};

}	// namespace


TEST_F(InputFileTest, ReadsRegularFilesWholeUpToTheLimit)
{
	const std::string texts[] = {"", "wait\n", std::string("a\0b", 3), std::string(100, 'x')};
	for (const std::string& contents : texts) {
		std::string text = "stale";
		std::string reason;
		EXPECT_TRUE(ReadInputFile(Write("file", contents), 100, &text, &reason)) << reason;
		EXPECT_EQ(text, contents);
	}
}


// Each of these would block forever, read until memory runs out, or read nothing and look
// like an empty file.
TEST_F(InputFileTest, RefusesWhatIsNoRegularFileOrTooLargeWithTheReason)
{
	ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
	std::filesystem::create_directory(Path("folder"));
	std::filesystem::create_symlink("/dev/zero", Path("zero-link"));
	struct Case {
		std::string path;
		const char* reason;
	};
	const Case cases[] = {
		{Path("fifo"), "a FIFO, not a regular file"},
		{Path("folder"), "a folder, not a regular file"},
		{"/dev/zero", "a character device, not a regular file"},
		{Path("zero-link"), "a character device, not a regular file"},
		{Write("large", std::string(101, 'x')), "larger than 100 bytes"},
		{Path("missing"), "No such file or directory"},
		// A regular file whose every read fails with EIO.
		{"/proc/self/mem", "Input/output error"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.path);
		std::string text = "untouched";
		std::string reason;
		EXPECT_FALSE(ReadInputFile(test.path, 100, &text, &reason));
		EXPECT_EQ(reason, test.reason);
		EXPECT_EQ(text, "untouched");
	}
}
