/*
 * Checks the conversion between a display_mode and its flat JSON object, in both directions and
 * field by field. Most tests start from one sample mode, turn it into JSON, alter a member and
 * read it back. A refused object must leave the caller's record as it was and give a reason that
 * names the offending key.
 */
#include "platform/support/ModeJson.h"

#include "platform/card/CardFixtures.h"

#include <gtest/gtest.h>

namespace BPrivate {
namespace {

// Every field distinct, and the widest values each field can hold.
display_mode
SampleMode()
{
	display_mode mode = {};
	// The first and fifth values, the pixel clock and h_total, are the largest that 32 and 16 bits
	// hold, so a conversion through a narrower or signed type would show.
	mode.timing = {0xFFFFFFFF, 1, 2, 3, 0xFFFF, 5, 6, 7, 8, 0x60000000};
	mode.space = 8;
	mode.virtual_width = 2048;
	mode.virtual_height = 768;
	mode.h_display_start = 11;
	mode.v_display_start = 12;
	mode.flags = 0x80000140;
	return mode;
}

TEST(ModeJsonTest, RoundTripsEveryField)
{
	display_mode mode = SampleMode();
	nlohmann::json json = ModeToJson(mode);
	// Ten timing members and six others, all on one level; a field added to the JSON must be
	// counted here too.
	EXPECT_EQ(json.size(), 16u);
	EXPECT_EQ(json["h_total"], 0xFFFF);
	EXPECT_EQ(json["timing_flags"], 0x60000000u);
	display_mode back = {};
	std::string error;
	ASSERT_TRUE(ModeFromJson(json, &back, &error)) << error;
	EXPECT_TRUE(SameMode(back, mode));
}

TEST(ModeJsonTest, AcceptsHexStrings)
{
	nlohmann::json json = ModeToJson(SampleMode());
	json["timing_flags"] = "0x60000000";
	// Prefix and digits may be in either case: this reads as 65535.
	json["flags"] = "0XfFfF";
	// Leading zeros do not count against the range: eight digits are fine for a 16-bit field as
	// long as the value fits.
	json["h_total"] = "0x0000FFFF";
	display_mode mode = {};
	std::string error;
	ASSERT_TRUE(ModeFromJson(json, &mode, &error)) << error;
	EXPECT_EQ(mode.timing.flags, 0x60000000u);
	EXPECT_EQ(mode.flags, 0xFFFFu);
	EXPECT_EQ(mode.timing.h_total, 0xFFFF);
}

TEST(ModeJsonTest, RejectsBadMembersNamingTheKey)
{
	struct Case {
		const char* key;
		nlohmann::json value;	// null: remove the key
		const char* error;
	};
	// A number must be a JSON integer or a string with 0x and digits, so 800.0 and "800" are both
	// refused. The range cases sit one past the limit: 0x10000 is 65536, and 4294967296 is one
	// more than 32 bits hold. The longest hex string would overflow 64 bits too and must still be
	// reported as out of range, not wrapped round.
	const Case cases[] = {
		{"flags", nullptr, "missing key \"flags\""},
		{"colour", 8, "unknown key \"colour\""},
		{"h_total", -1, "\"h_total\" is not an unsigned integer"},
		{"h_total", 800.0, "\"h_total\" is not an unsigned integer"},
		{"h_total", "800", "\"h_total\" is not an unsigned integer"},
		{"h_total", "0x", "\"h_total\" is not an unsigned integer"},
		{"h_total", "0x12G", "\"h_total\" is not an unsigned integer"},
		{"h_total", true, "\"h_total\" is not an unsigned integer"},
		{"h_total", nlohmann::json::array({800}), "\"h_total\" is not an unsigned integer"},
		{"h_total", 65536, "\"h_total\" is out of range (at most 65535)"},
		{"v_display_start", "0x10000", "\"v_display_start\" is out of range (at most 65535)"},
		{"pixel_clock", 4294967296ull, "\"pixel_clock\" is out of range (at most 4294967295)"},
		{"flags", "0x100000000", "\"flags\" is out of range (at most 4294967295)"},
		{"flags", "0xFFFFFFFFFFFFFFFFFF", "\"flags\" is out of range (at most 4294967295)"}
	};
	for (const Case& test : cases) {
		nlohmann::json json = ModeToJson(SampleMode());
		// A null stands for removal, so this table cannot test a member whose value is JSON null.
		if (test.value.is_null())
			json.erase(test.key);
		else
			json[test.key] = test.value;
		display_mode mode = {};
		std::string error;
		EXPECT_FALSE(ModeFromJson(json, &mode, &error)) << test.key;
		EXPECT_EQ(error, test.error) << test.key << " = " << test.value;
		EXPECT_TRUE(SameMode(mode, display_mode{})) << "a refused MODE changed the record";
	}
}

TEST(ModeJsonTest, RejectsWhatIsNotAnObject)
{
	display_mode mode = {};
	std::string error;
	EXPECT_FALSE(ModeFromJson(nlohmann::json::array(), &mode, &error));
	EXPECT_EQ(error, "a mode is not an object");
}

TEST(ModeJsonTest, PartialChangesOnlyTheKeysGiven)
{
	display_mode mode = SampleMode();
	std::string error;
	// The final true allows keys to be missing; without it, absent members are an error.
	ASSERT_TRUE(ModeFromJson({{"space", 4}, {"flags", "0x0"}}, &mode, &error, true)) << error;
	display_mode expected = SampleMode();
	expected.space = 4;
	expected.flags = 0;
	EXPECT_TRUE(SameMode(mode, expected));
	// Even a partial object may not hold an unknown key, so a misspelt one is not silently
	// ignored.
	EXPECT_FALSE(ModeFromJson({{"spaces", 4}}, &mode, &error, true));
	EXPECT_EQ(error, "unknown key \"spaces\"");
}

TEST(ModeJsonTest, FieldAccessByKey)
{
	display_mode mode = SampleMode();
	uint32 value = 0;
	EXPECT_TRUE(GetModeField(mode, "virtual_width", &value));
	EXPECT_EQ(value, 2048u);
	EXPECT_FALSE(GetModeField(mode, "width", &value));
	EXPECT_TRUE(SetModeField(&mode, "v_total", 806));
	EXPECT_EQ(mode.timing.v_total, 806);
	// Cut to 16 bits, 65536 would become 0; it is refused instead and the field keeps 806.
	EXPECT_FALSE(SetModeField(&mode, "v_total", 65536));
	EXPECT_EQ(mode.timing.v_total, 806);
	EXPECT_FALSE(SetModeField(&mode, "width", 1));
}

}	// namespace
}	// namespace BPrivate
