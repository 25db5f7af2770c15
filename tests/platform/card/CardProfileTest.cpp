/*
 * Checks how JSON text becomes a CardProfile, through ParseCardProfile on strings and
 * LoadCardProfile on built-in names and file paths. The accepting tests look at the values filled
 * in, including the defaults for keys the text leaves out. The tables of refused input compare
 * whole error messages, so a change of wording in the parser must be made in them as well.
 * ModeText supplies the mode objects that are pasted into the profile texts, and ProfileFileTest
 * gives the loading tests a folder on disk that is removed after each of them.
 */
#include "platform/card/CardProfile.h"
#include "platform/support/ModeFlags.h"
#include "platform/support/ModeJson.h"

#include "CardFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace BPrivate {
namespace {

// The JSON object of a mode whose desktop is as large as its picture. Sync positions and totals
// stay those of 1024x768, whatever size is asked for, so the timing stays in order only up to a
// width of 1048 and a height of 771.
std::string
ModeText(uint16 width, uint16 height)
{
	display_mode mode = {{65000, width, 1048, 1184, 1344, height, 771, 777, 806, 0}, 8, width,
		height, 0, 0, 0};
	return ModeToJson(mode).dump();
}

// Every key but the name may be left out, and the result then matches the built-in "dualhead-tv"
// in the fields compared here. The name differs on purpose, to show that it is taken from the
// text.
TEST(CardProfileTest, NameAloneIsTheDefaultCard)
{
	CardProfile parsed;
	std::string error;
	ASSERT_TRUE(ParseCardProfile(R"({"name": "mine"})", &parsed, &error)) << error;
	CardProfile builtIn = BuiltIn("dualhead-tv");
	EXPECT_EQ(parsed.name, "mine");
	EXPECT_EQ(parsed.memoryKB, builtIn.memoryKB);
	EXPECT_EQ(parsed.secondary.maxPixelClockKHz, builtIn.secondary.maxPixelClockKHz);
	EXPECT_TRUE(parsed.tv.present && parsed.tv.pal && parsed.tv.ntsc);
	EXPECT_EQ(parsed.monitors.size(), 2u);
	// Must stop the test on a mismatch, because the loop below uses the parsed list's indices on
	// the built-in list.
	ASSERT_EQ(parsed.modes.size(), builtIn.modes.size());
	for (size_t i = 0; i < parsed.modes.size(); i++)
		EXPECT_TRUE(SameMode(parsed.modes[i], builtIn.modes[i])) << i;
	EXPECT_TRUE(SameMode(parsed.current, builtIn.current));
}

// Without a "modes" key the list is made for the limits in the text and not copied from the
// default card: no second head means no mode may offer one, and less memory means fewer large
// desktops.
TEST(CardProfileTest, DefaultListFollowsTheLimitsGiven)
{
	CardProfile profile;
	std::string error;
	ASSERT_TRUE(ParseCardProfile(
		R"({"name": "x", "secondary": {"present": false}, "memory_kb": 2048})", &profile,
		&error)) << error;
	// An empty list would let the loop pass without checking anything, and front() below would be
	// undefined.
	ASSERT_FALSE(profile.modes.empty());
	for (const display_mode& mode : profile.modes) {
		EXPECT_EQ(mode.flags & kSecondHeadAvailable, 0u);
		// Counts one byte per pixel, the least a listed mode can need, so this bound holds
		// whatever the colour space: 1600x1200 is 1920000 and passes under 2097152. The cast comes
		// before the product because two uint16 values multiply as int, which 65535x65535 would
		// overflow.
		EXPECT_LE(uint64(mode.virtual_width) * mode.virtual_height, 2048u * 1024);
	}
	// 1024x768 in 32 bits does not fit in 2 MB, so the card starts in its first mode.
	EXPECT_TRUE(SameMode(profile.current, profile.modes.front()));
}

// Unsigned values are given both as numbers and as hexadecimal strings, since both forms are
// accepted: "0x4000" must read as 16384 KB, and "flags_none" is a plain 64 beside a "flags_all" of
// "0x1000".
TEST(CardProfileTest, ReadsEveryKey)
{
	std::string text = R"({
		"name": "full", "screen_valid": false, "memory_kb": "0x4000",
		"primary": {"max_pixel_clock_khz": 200000},
		"secondary": {"present": true, "max_pixel_clock_khz": 100000},
		"tv": {"present": true, "standards": ["PAL"], "desktop": false, "video": true,
			"heads": "secondary", "max_desktop": [800, 600]},
		"monitors": [{"max_h_khz": 70}, {"max": [1024, 768]}],
		"modes": [)" + ModeText(1024, 768) + "," + ModeText(800, 600) + R"(],
		"current": 1,
		"answers": [{"match": {"space": 8, "flags_all": "0x1000", "flags_none": 64},
			"status": -1, "flags_set": 2048, "flags_clear": "0x100",
			"fields": {"h_display": 640}}],
		"faults": {"get_mode_list": "empty", "get_mode": "error", "set_mode": "refuse"}
	})";
	CardProfile profile;
	std::string error;
	ASSERT_TRUE(ParseCardProfile(text, &profile, &error)) << error;
	EXPECT_FALSE(profile.screenValid);
	EXPECT_EQ(profile.memoryKB, 16384u);
	EXPECT_EQ(profile.primary.maxPixelClockKHz, 200000u);
	EXPECT_EQ(profile.secondary.maxPixelClockKHz, 100000u);
	EXPECT_TRUE(profile.tv.pal);
	EXPECT_FALSE(profile.tv.ntsc || profile.tv.desktop);
	EXPECT_EQ(profile.tv.heads, TvEncoder::kSecondary);
	EXPECT_EQ(profile.tv.maxDesktopWidth, 800);
	ASSERT_EQ(profile.monitors.size(), 2u);
	EXPECT_EQ(profile.monitors[0].maxHKHz, 70u);
	EXPECT_EQ(profile.monitors[0].maxWidth, 1600) << "a monitor keeps the default's other keys";
	EXPECT_EQ(profile.monitors[1].maxHeight, 768);
	ASSERT_EQ(profile.modes.size(), 2u);
	// "current": 1 counts from zero, so it picks the 800x600 mode and not the first one.
	EXPECT_EQ(profile.current.timing.h_display, 800);
	ASSERT_EQ(profile.answers.size(), 1u);
	const ProfileAnswer& answer = profile.answers[0];
	// Only "space" remains in the list of fields to compare. The two flag masks sit in the same
	// JSON object but are stored in flagsAll and flagsNone.
	ASSERT_EQ(answer.match.size(), 1u);
	EXPECT_EQ(answer.match[0].first, "space");
	EXPECT_EQ(answer.flagsAll, 0x1000u);
	EXPECT_EQ(answer.flagsNone, 64u);
	EXPECT_EQ(answer.status, B_ERROR);
	EXPECT_EQ(answer.flagsSet, 2048u);
	EXPECT_EQ(answer.flagsClear, 0x100u);
	ASSERT_EQ(answer.fields.size(), 1u);
	EXPECT_EQ(answer.fields[0].second, 640u);
	EXPECT_EQ(profile.faults.modeList, CardFaults::kEmpty);
	EXPECT_TRUE(profile.faults.getModeError);
	EXPECT_TRUE(profile.faults.setModeRefuse);
}

// An object under "current" is taken as the mode itself, so the text needs no "modes" list for an
// index to point into.
TEST(CardProfileTest, CurrentMayBeAWholeMode)
{
	CardProfile profile;
	std::string error;
	ASSERT_TRUE(ParseCardProfile(R"({"name": "x", "current": )" + ModeText(640, 480) + "}",
		&profile, &error)) << error;
	EXPECT_EQ(profile.current.timing.h_display, 640);
}

// A mode in force that the card could never be in took 2 GB for a 65535x65535 desktop on a
// 32 MB card, broke the screenshot at size 0 and showed "-nan Hz" for zero totals.
TEST(CardProfileTest, CurrentIsCheckedAgainstTheCard)
{
	// The fields replace those of a sound 1024x768 mode, so each case is refused for what it
	// changes. The error is the part after the "current" prefix, which the loop adds.
	struct Case {
		nlohmann::json fields;
		std::string error;
	};
	// The texts set no limits, so the default card's apply: 32768 KB of memory and 300000 kHz on
	// the primary head. The first case has its sizes, sync positions and totals all at 65535,
	// which keeps the timing in order and leaves memory as the reason. At four bytes a pixel that
	// desktop needs 17179344900 bytes, more than 32 bits can count.
	const Case cases[] = {
		{{{"h_display", 65535}, {"h_sync_start", 65535}, {"h_sync_end", 65535},
			{"h_total", 65535}, {"v_display", 65535}, {"v_sync_start", 65535},
			{"v_sync_end", 65535}, {"v_total", 65535}, {"virtual_width", 65535},
			{"virtual_height", 65535}},
			"virtual_width and virtual_height do not fit in the card's 32768 KB of memory"},
		{{{"h_display", 0}, {"virtual_width", 0}}, "h_display is 0"},
		{{{"v_display", 0}}, "v_display is 0"},
		{{{"h_total", 0}}, "h_total is 0"},
		{{{"v_total", 0}}, "v_total is 0"},
		{{{"pixel_clock", 0}}, "pixel_clock is 0"},
		{{{"pixel_clock", 900000}}, "pixel_clock is over the primary head's limit of "
			"300000 kHz"},
		{{{"virtual_height", 700}}, "virtual_height is smaller than v_display"},
		{{{"space", 0xdead}}, "space is not a colour space the card can show"},
	};
	for (const Case& test : cases) {
		nlohmann::json mode = nlohmann::json::parse(ModeText(1024, 768));
		mode.update(test.fields);
		// The same mode is tried written out under "current" and as index 0 into a list that holds
		// it. Both must give the same error, so an index is no way round the check, and the blame
		// falls on "current" even though the mode also stands in "modes".
		for (const nlohmann::json& current : {mode, nlohmann::json(0)}) {
			std::string text = nlohmann::json({{"name", "x"}, {"current", current},
				{"modes", {mode}}}).dump();
			CardProfile profile;
			std::string error;
			EXPECT_FALSE(ParseCardProfile(text, &profile, &error)) << text;
			EXPECT_EQ(error, "\"current\": " + test.error) << text;
		}
	}
}

// The widths run from 640 to 939, so a mode's width tells its place in the list. Choosing the last
// index, 299, and finding 640 + 299 = 939 shows that the end of the list was neither cut off nor
// reordered.
TEST(CardProfileTest, LargeModeListsAreKept)
{
	std::string modes;
	for (int i = 0; i < 300; i++)
		modes += (i == 0 ? "" : ",") + ModeText(640 + i, 480);
	CardProfile profile;
	std::string error;
	ASSERT_TRUE(ParseCardProfile(R"({"name": "big", "modes": [)" + modes + "], \"current\": 299}",
		&profile, &error)) << error;
	ASSERT_EQ(profile.modes.size(), 300u);
	EXPECT_EQ(profile.current.timing.h_display, 939);
}

// A refused profile gives one message that leads to the fault from the outside in, such as
// "answers"[0], then "match", then the key, with array positions counted from zero. It must also
// leave the caller's profile as it was.
TEST(CardProfileTest, MalformedProfilesSayWhatIsWrong)
{
	const std::string mode = ModeText(1024, 768);
	struct Case {
		std::string text;
		std::string error;
	};
	// Several cases guard against values that would otherwise be taken silently. A height of 70000
	// cut to 16 bits would become 4464, and a status of 4294967295 has the same 32 bits as -1 yet
	// is refused. The text with the NUL is built with an explicit length, because a plain C string
	// would end at that byte; the first object is 13 characters long, hence offset 13.
	const Case cases[] = {
		{"[]", "the profile is not a JSON object"},
		{std::string("{\"name\": \"x\"}\0{\"memory_kb\": 1}", 31), "a NUL byte at offset 13"},
		{R"({"name": "x", "memory_kb": 1, "memory_kb": 4096})", "duplicate key \"memory_kb\""},
		{R"({"name": "x", "modes": [)" + mode + R"(], "current": {"space": 8, "space": 4}})",
			"duplicate key \"space\""},
		{"{}", "\"name\" is missing"},
		{R"({"name": ""})", "\"name\" is not a non-empty string"},
		{R"({"name": 7})", "\"name\" is not a non-empty string"},
		{R"({"name": "x", "memory": 1})", "unknown key \"memory\""},
		{R"({"name": "x", "memory_kb": -1})", "\"memory_kb\" is not an unsigned integer"},
		{R"({"name": "x", "screen_valid": "yes"})", "\"screen_valid\" is not true or false"},
		{R"({"name": "x", "primary": 300000})", "\"primary\" is not an object"},
		{R"({"name": "x", "primary": {"present": false}})",
			"\"primary\": unknown key \"present\""},
		{R"({"name": "x", "secondary": {"max_pixel_clock_khz": "fast"}})",
			"\"secondary\": \"max_pixel_clock_khz\" is not an unsigned integer"},
		{R"({"name": "x", "tv": {"standards": ["SECAM"]}})",
			"\"tv\": \"standards\" is not a list of \"PAL\" and \"NTSC\""},
		{R"({"name": "x", "tv": {"heads": "third"}})",
			"\"tv\": \"heads\" must be \"both\", \"primary\" or \"secondary\""},
		{R"({"name": "x", "tv": {"max_desktop": [1024]}})",
			"\"tv\": \"max_desktop\" is not a pair [width, height]"},
		{R"({"name": "x", "tv": {"max_desktop": [1024, 70000]}})",
			"\"tv\": \"max_desktop\"[1] is out of range (at most 65535)"},
		{R"({"name": "x", "monitors": {}})", "\"monitors\" is not an array"},
		{R"({"name": "x", "monitors": [{}, {"max_hz": 1}]})",
			"\"monitors\"[1]: unknown key \"max_hz\""},
		{R"({"name": "x", "modes": )" + mode + "}", "\"modes\" is not an array"},
		{R"({"name": "x", "modes": [)" + mode + R"(, {"h_total": "x"}]})",
			"\"modes\"[1]: \"h_total\" is not an unsigned integer"},
		{R"({"name": "x", "modes": [{}]})", "\"modes\"[0]: missing key \"pixel_clock\""},
		{R"({"name": "x", "modes": [)" + mode + R"(], "current": 1})",
			"\"current\" is index 1, but \"modes\" has 1 entries"},
		{R"({"name": "x", "modes": [], "current": 0})",
			"\"current\" is index 0, but \"modes\" has 0 entries"},
		{R"({"name": "x", "current": "first"})",
			"\"current\" is neither a mode nor an index into \"modes\""},
		{R"({"name": "x", "current": {"space": 8}})",
			"\"current\": missing key \"pixel_clock\""},
		{R"({"name": "x", "answers": {}})", "\"answers\" is not an array"},
		{R"({"name": "x", "answers": [{}, 3]})", "\"answers\"[1]: the answer is not an object"},
		{R"({"name": "x", "answers": [{"then": 1}]})", "\"answers\"[0]: unknown key \"then\""},
		{R"({"name": "x", "answers": [{"match": {"colour": 8}}]})",
			"\"answers\"[0]: \"match\": unknown key \"colour\""},
		{R"({"name": "x", "answers": [{"match": {"flags_all": -3}}]})",
			"\"answers\"[0]: \"match\": \"flags_all\" is not an unsigned integer"},
		{R"({"name": "x", "answers": [{"status": "bad"}]})",
			"\"answers\"[0]: \"status\" is not a 32-bit integer"},
		{R"({"name": "x", "answers": [{"status": 4294967295}]})",
			"\"answers\"[0]: \"status\" is not a 32-bit integer"},
		{R"({"name": "x", "answers": [{"flags_set": -1}]})",
			"\"answers\"[0]: \"flags_set\" is not an unsigned integer"},
		{R"({"name": "x", "answers": [{"fields": {"h_display": 70000}}]})",
			"\"answers\"[0]: \"fields\": \"h_display\" is out of range (at most 65535)"},
		{R"({"name": "x", "faults": []})", "\"faults\" is not an object"},
		{R"({"name": "x", "faults": {"get_mode_list": "sometimes"}})",
			"\"faults\": \"get_mode_list\" must be \"error\" or \"empty\""},
		{R"({"name": "x", "faults": {"get_mode": "refuse"}})",
			"\"faults\": \"get_mode\" must be \"error\""},
		{R"({"name": "x", "faults": {"set_mode": true}})",
			"\"faults\": \"set_mode\" must be \"refuse\""},
		{R"({"name": "x", "faults": {"get_modes": "error"}})",
			"\"faults\": unknown key \"get_modes\""}
	};
	for (const Case& test : cases) {
		// Starts from a filled profile instead of an empty one, so that a parser writing into the
		// result before it has checked everything is noticed by the name.
		CardProfile profile = BuiltIn("singlehead");
		std::string error;
		EXPECT_FALSE(ParseCardProfile(test.text, &profile, &error)) << test.text;
		EXPECT_EQ(error, test.error) << test.text;
		EXPECT_EQ(profile.name, "singlehead") << "a refused profile changed the result";
	}
}

// The fault is on the second line of the text, so a position that ignored line breaks would not
// pass. The message itself must stay on one line although the text has two.
TEST(CardProfileTest, BadJsonSaysWhere)
{
	CardProfile profile;
	std::string error;
	EXPECT_FALSE(ParseCardProfile("{\"name\": \"x\",\n \"memory_kb\": }", &profile, &error));
	// Searching backwards from position 0 can match only at the very start, so this tests for a
	// prefix.
	EXPECT_EQ(error.rfind("not valid JSON: ", 0), 0u) << error;
	EXPECT_NE(error.find("line 2"), std::string::npos) << error;
	EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Gives each test a folder under the system's temporary one. The process id in its name keeps test
// programs that run at the same time from deleting each other's files.
class ProfileFileTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		fFolder = std::filesystem::temp_directory_path()
			/ ("card-profile-" + std::to_string(getpid()));
		std::filesystem::create_directories(fFolder);
	}
	void TearDown() override { std::filesystem::remove_all(fFolder); }

	// Writes the text to card.json and returns its path. The name is fixed, so a second call in
	// one test replaces the first file. The stream is a temporary that is closed at the end of its
	// statement, so the text is on file before the path is handed out.
	std::string Write(const std::string& text)
	{
		std::string path = (fFolder / "card.json").string();
		std::ofstream(path) << text;
		return path;
	}

	std::filesystem::path fFolder;
};

// One argument serves for both kinds of source. The same profile object is loaded twice, so the
// second load must replace what the built-in left there.
TEST_F(ProfileFileTest, LoadsBuiltInsByNameAndFilesByPath)
{
	CardProfile profile;
	std::string error;
	ASSERT_TRUE(LoadCardProfile("dualhead-tv-pal", &profile, &error)) << error;
	EXPECT_FALSE(profile.tv.ntsc);
	ASSERT_TRUE(LoadCardProfile(Write(R"({"name": "file", "memory_kb": 8192})"), &profile,
		&error)) << error;
	EXPECT_EQ(profile.name, "file");
	EXPECT_EQ(profile.memoryKB, 8192u);
}

// What the parser reports gets the path put in front, while a file that cannot be read at all gets
// a message of its own with the system's reason or the kind of file found.
TEST_F(ProfileFileTest, ErrorIsOneLineNamingTheFile)
{
	std::string path = Write(R"({"name": "x", "modes": [{"h_total": 1}]})");
	const std::string missing = (fFolder / "absent.json").string();
	struct Case {
		std::string nameOrPath;
		std::string error;
	};
	const std::string fifo = (fFolder / "fifo.json").string();
	// Nobody ever writes to this FIFO, so an ordinary blocking open for reading would hang the
	// test. It has to exist, or the case would only repeat the one of the missing file.
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	// Added only when nothing exists under that path, since the argument may then be a mistyped
	// built-in name. The names stand in a fixed order, so a new built-in has to be entered here
	// too.
	const std::string builtIns = "; it is no built-in profile either (dualhead-tv, singlehead, "
		"dualhead, dualhead-tv-primary, dualhead-tv-secondary, dualhead-tv-novideo, "
		"dualhead-tv-nodesktop, dualhead-tv-pal, dualhead-tv-8mb)";
	// /proc/self/mem counts as a regular file and so gets past the check of the file's kind.
	// Reading it from offset 0 fails because nothing is mapped there, which covers an error during
	// the read itself.
	const Case cases[] = {
		{path, "card profile " + path + ": \"modes\"[0]: missing key \"pixel_clock\""},
		{missing, "cannot read card profile " + missing + ": No such file or directory"
			+ builtIns},
		{fFolder.string(), "cannot read card profile " + fFolder.string()
			+ ": a folder, not a regular file"},
		// These blocked forever, read until memory ran out, or read as an empty profile.
		{fifo, "cannot read card profile " + fifo + ": a FIFO, not a regular file"},
		{"/dev/zero", "cannot read card profile /dev/zero: a character device, not a "
			"regular file"},
		{"/proc/self/mem", "cannot read card profile /proc/self/mem: Input/output error"},
	};
	for (const Case& test : cases) {
		CardProfile profile;
		std::string error;
		EXPECT_FALSE(LoadCardProfile(test.nameOrPath, &profile, &error));
		EXPECT_EQ(error, test.error);
	}
}

}	// namespace
}	// namespace BPrivate
