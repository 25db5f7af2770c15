// The remembered font matches: used while nothing they depend on has changed, and never once
// something has.
#include "render/FontMemo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace BPrivate {
namespace {

namespace fs = std::filesystem;


// Matches a real font with fontconfig, hands it to RememberFonts and checks that RecallFonts gives
// it back, or gives nothing once the font file, the configuration or the memo has changed. The
// fixture keeps the memo and an alterable font copy in a folder named after the process.
// RecallFonts leaves its patterns for the caller to destroy, which Recalled does while counting
// them.
std::string
Text(FcPattern* pattern, const char* property)
{
	FcChar8* value = nullptr;
	return FcPatternGetString(pattern, property, 0, &value) == FcResultMatch
		? reinterpret_cast<const char*>(value) : "";
}


class FontMemoTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fFolder = fs::temp_directory_path() / ("font-memo-" + std::to_string(getpid()));
		fs::create_directories(fFolder);
		// SetUp does not create the cache folder, so the first RememberFonts has to make it.
		fMemo = (fFolder / "cache" / "fonts").string();
		FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
		// FcFontMatch expects a pattern that has been through both substitutions, the
		// configuration's and the defaults.
		FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
		FcDefaultSubstitute(pattern);
		FcResult result;
		fMatch = FcFontMatch(nullptr, pattern, &result);
		FcPatternDestroy(pattern);
		ASSERT_NE(fMatch, nullptr);
		// The memo's font is a copy of its own, so that the test can change it.
		fFont = (fFolder / "font.ttf").string();
		fs::copy_file(Text(fMatch, FC_FILE), fFont);
		// Adding a string appends it, so the old path must go first, or Text would still read it
		// as value 0.
		FcPatternDel(fMatch, FC_FILE);
		FcPatternAddString(fMatch, FC_FILE, reinterpret_cast<const FcChar8*>(fFont.c_str()));
	}

	void TearDown() override
	{
		// TearDown also runs after a failed SetUp, when there may be no match to destroy.
		if (fMatch != nullptr)
			FcPatternDestroy(fMatch);
		fs::remove_all(fFolder);
	}

	size_t Recalled()
	{
		std::vector<FcPattern*> patterns = RecallFonts(fMemo);
		for (FcPattern* pattern : patterns)
			FcPatternDestroy(pattern);
		return patterns.size();
	}

	fs::path fFolder;
	std::string fMemo;
	std::string fFont;
	FcPattern* fMatch = nullptr;
};


TEST_F(FontMemoTest, RecallsWhatWasMatched)
{
	EXPECT_TRUE(RecallFonts(fMemo).empty());
	RememberFonts(fMemo, {fMatch, fMatch});
	std::vector<FcPattern*> patterns = RecallFonts(fMemo);
	ASSERT_EQ(patterns.size(), 2u);
	for (const char* property : {FC_FILE, FC_FAMILY, FC_STYLE}) {
		SCOPED_TRACE(property);
		EXPECT_EQ(Text(patterns[0], property), Text(fMatch, property));
	}
	// The start values differ, so a property missing from both patterns fails the test instead of
	// comparing equal.
	int hintStyle = -1, expected = -2;
	FcPatternGetInteger(patterns[1], FC_HINT_STYLE, 0, &hintStyle);
	FcPatternGetInteger(fMatch, FC_HINT_STYLE, 0, &expected);
	EXPECT_EQ(hintStyle, expected);
	for (FcPattern* pattern : patterns)
		FcPatternDestroy(pattern);
}


TEST_F(FontMemoTest, IsNotUsedOnceSomethingItDependsOnChanged)
{
	struct Case {
		const char* name;
		std::function<void()> change;
		std::function<void()> undo;
	};
	// Puts a variable back as the test found it.
	auto restorer = [](const char* name) -> std::function<void()> {
		// Read while the table is built, before a case changes the variable; the value is copied
		// because setenv may invalidate the pointer.
		const char* value = getenv(name);
		if (value == nullptr)
			return [name] { unsetenv(name); };
		return [name, saved = std::string(value)] { setenv(name, saved.c_str(), 1); };
	};
	const Case cases[] = {
		{"the font file changed", [&] {
			std::ofstream(fFont, std::ios::app) << ' ';
		}, [] {}},
		{"a configuration place that was missing is there", [&] {
			setenv("XDG_CONFIG_HOME", fFolder.c_str(), 1);
			// Remembered again under the new variable, so that the folder made below is the only
			// change.
			RememberFonts(fMemo, {fMatch, fMatch});
			ASSERT_EQ(Recalled(), 2u);
			fs::create_directories(fFolder / "fontconfig");
		}, restorer("XDG_CONFIG_HOME")},
		{"a variable that moves fontconfig's configuration", [] {
			setenv("FONTCONFIG_PATH", "/nowhere", 1);
		}, restorer("FONTCONFIG_PATH")},
		{"a memo cut short", [&] {
			std::string text;
			std::getline(std::ifstream(fMemo), text, '\0');
			std::ofstream(fMemo, std::ios::trunc) << text.substr(0, text.size() / 2);
		}, [] {}},
		{"a memo of something else", [&] {
			std::ofstream(fMemo, std::ios::trunc) << "font sans-serif\n";
		}, [] {}},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		// A fresh memo takes in what earlier cases left behind, such as the byte appended to the
		// font.
		RememberFonts(fMemo, {fMatch, fMatch});
		ASSERT_EQ(Recalled(), 2u);
		test.change();
		EXPECT_EQ(Recalled(), 0u);
		test.undo();
	}
}

}	// namespace
}	// namespace BPrivate
