// Strict JSON: what the library alone would read as something else is refused with its reason.
#include "support/StrictJson.h"

#include <gtest/gtest.h>

using namespace BPrivate;

TEST(StrictJson, RefusesWhatTheLibraryWouldMisread)
{
	struct Case {
		std::string text;
		std::string reason;
	};
	const Case cases[] = {
		// The library stopped at the NUL and kept the last of two equal keys.
		{std::string("{\"name\": \"x\"}\0{\"name\": \"y\"}", 28), "a NUL byte at offset 13"},
		{"{\"name\": \"x\", \"name\": \"y\"}", "duplicate key \"name\""},
		{"[{\"a\": {\"b\": 1, \"c\": {}, \"b\": 2}}]", "duplicate key \"b\""},
		{"{\"line\\nbreak\": 1, \"line\\nbreak\": 2}", "duplicate key \"line\\nbreak\""},
		{"{\"name\": \"\xff\"}", "not valid JSON: parse error at line 1, column 11: syntax "
			"error while parsing value - invalid string: ill-formed UTF-8 byte; last read: "
			"'\"\xff'"},
		{"{\"name\": \"\\udc00\"}", "not valid JSON: parse error at line 1, column 16: syntax "
			"error while parsing value - invalid string: surrogate U+DC00..U+DFFF must follow "
			"U+D800..U+DBFF; last read: '\"\\udc00'"},
		{"1e999", "not valid JSON: number overflow parsing '1e999'"},
	};
	for (const Case& test : cases) {
		nlohmann::json json = "untouched";
		std::string reason;
		EXPECT_FALSE(ParseStrictJson(test.text, &json, &reason)) << test.text;
		EXPECT_EQ(reason, test.reason);
		EXPECT_EQ(json, "untouched");
	}
}


TEST(StrictJson, ReadsEqualKeysInDifferentObjects)
{
	nlohmann::json json;
	std::string reason;
	ASSERT_TRUE(ParseStrictJson("{\"a\": {\"a\": 1}, \"b\": [{\"a\": 2}, {\"a\": 3}], "
		"\"\\ud83d\\ude00\": \"\xc3\xa9\"}", &json, &reason)) << reason;
	EXPECT_EQ(json["b"][1]["a"], 3);
	EXPECT_EQ(json["\xf0\x9f\x98\x80"], "\xc3\xa9");
}


TEST(StrictJson, StreamsTheElementsOfOneTopLevelArray)
{
	std::vector<nlohmann::json> elements;
	StreamedArray streamed{"list", [&](const nlohmann::json& element) {
		elements.push_back(element);
	}};
	nlohmann::json json;
	std::string reason;
	ASSERT_TRUE(ParseStrictJson("{\"a\": {\"list\": [1]}, \"list\": [{\"b\": [2]}, 3, [], null], "
		"\"c\": 4}", &json, &reason, &streamed)) << reason;
	EXPECT_EQ(elements, (std::vector<nlohmann::json>{{{"b", {2}}}, 3, nlohmann::json::array(),
		nullptr}));
	EXPECT_EQ(json, nlohmann::json::parse("{\"a\": {\"list\": [1]}, \"list\": [], \"c\": 4}"));

	// Keys repeated inside an element are found, and a fault in the text later on is what is
	// reported.
	EXPECT_FALSE(ParseStrictJson("{\"list\": [{\"b\": 1, \"b\": 2}]}", &json, &reason, &streamed));
	EXPECT_EQ(reason, "duplicate key \"b\"");
	EXPECT_FALSE(ParseStrictJson("{\"list\": [{\"b\": 1, \"b\": 2}], }", &json, &reason,
		&streamed));
	EXPECT_EQ(reason.rfind("not valid JSON: ", 0), 0u) << reason;
}
