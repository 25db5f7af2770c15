// Messages for a person: one line whatever they quote.
#include "support/MessageLine.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

using namespace BPrivate;

TEST(MessageLine, EscapesWhatWouldBreakTheLine)
{
	struct Case {
		std::string text;
		std::string line;
	};
	const Case cases[] = {
		{"SIM_CARD: cannot read /tmp/a b.json: a FIFO", "SIM_CARD: cannot read /tmp/a b.json: a FIFO"},
		{"unknown key \"a\nb\r\tc\"", "unknown key \"a\\nb\\r\\tc\""},
		{std::string("nul \0 esc \x1b[2J del \x7f", 20), "nul \\x00 esc \\x1B[2J del \\x7F"},
		{"next line \xc2\x85 kept \xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80",
			"next line \\u0085 kept \xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80"},
		{"bad \xff \xed\xa0\x80 \xc0\xaf \xe2\x82", "bad \\xFF \\xED\\xA0\\x80 \\xC0\\xAF \\xE2\\x82"},
		{std::string(kMessageLineLimit + 5, 'x'),
			std::string(kMessageLineLimit, 'x') + "... (5 more bytes)"},
		// A character that straddles the limit is kept whole rather than cut in two.
		{std::string(kMessageLineLimit - 1, 'x') + "\xc3\xa9" + "yz",
			std::string(kMessageLineLimit - 1, 'x') + "\xc3\xa9... (2 more bytes)"},
	};
	for (const Case& test : cases) {
		std::string line = OneLine(test.text);
		EXPECT_EQ(line, test.line);
		EXPECT_EQ(FirstInvalidUtf8(line), std::string_view::npos);
	}
}
