// The script language: what parses into which command, and the error of each bad line.
#include "automation/Script.h"

#include <AppDefs.h>

#include <gtest/gtest.h>

using namespace BPrivate;

namespace {

// Puts script text through the parser and compares the commands, or the line and wording of the
// error, with tables. Single good lines go through ParseOne, which expects exactly one command. It
// returns a blank command if there is none, so that a bad line shows up as failed expectations and
// the other rows still run. Bad lines and whole scripts call the parser directly, as they need the
// error or the line numbers.
ScriptCommand
ParseOne(const std::string& line)
{
	std::vector<ScriptCommand> commands;
	ScriptError error;
	EXPECT_TRUE(ParseScript(line, &commands, &error)) << line << ": " << error.what;
	EXPECT_EQ(commands.size(), 1u) << line;
	return commands.empty() ? ScriptCommand() : commands[0];
}

}	// namespace


TEST(ScriptParser, GoodLines)
{
	struct Case {
		const char* line;
		ScriptCommand::Kind kind;
		std::vector<std::string> strings;
		std::vector<int64> numbers;
	};
	// Strings and numbers are kept apart, each in the order of the line. A bare wait already
	// carries its default time, so whoever runs it need not know about the missing argument. A #
	// inside quotes is text, outside it starts a comment; in strings a backslash may stand before
	// a quote or another backslash. The \r of a line that ends in CR LF is dropped.
	const Case cases[] = {
		{"wait", ScriptCommand::kWait, {}, {kDefaultWaitMs}},
		{"wait 250", ScriptCommand::kWait, {}, {250}},
		{"sleep 0", ScriptCommand::kSleep, {}, {0}},
		{"click \"test\"", ScriptCommand::kClick, {"test"}, {}},
		{"click \"say \\\"hi\\\" \\\\ bye\"", ScriptCommand::kClick, {"say \"hi\" \\ bye"}, {}},
		{"click \"# not a comment\"  # a comment", ScriptCommand::kClick, {"# not a comment"}, {}},
		{"  menu  \"File\"\t\"About\"  ", ScriptCommand::kMenu, {"File", "About"}, {}},
		{"pick \"Resolution:\" \"1024x768\"", ScriptCommand::kPick, {"Resolution:", "1024x768"}, {}},
		{"alert \"OK\"", ScriptCommand::kAlert, {"OK"}, {}},
		{"click \"Aufl\xc3\xb6sung \xe2\x80\x94 \xf0\x9f\x96\xa5\"", ScriptCommand::kClick,
			{"Aufl\xc3\xb6sung \xe2\x80\x94 \xf0\x9f\x96\xa5"}, {}},
		{"close", ScriptCommand::kClose, {}, {}},
		{"mouse 10 -20", ScriptCommand::kMouse, {}, {10, -20}},
		{"workspace 3", ScriptCommand::kWorkspace, {}, {3}},
		{"screenshot \"shot.png\"", ScriptCommand::kScreenshot, {"shot.png"}, {}},
		{"dump \"\"", ScriptCommand::kDump, {""}, {}},
		{"quit\r", ScriptCommand::kQuit, {}, {}},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.line);
		ScriptCommand command = ParseOne(test.line);
		EXPECT_EQ(command.kind, test.kind);
		EXPECT_EQ(command.strings, test.strings);
		EXPECT_EQ(command.numbers, test.numbers);
	}
}


TEST(ScriptParser, MouseActionsAndKeys)
{
	EXPECT_EQ(ParseOne("mouse 1 2").mouseAction, ScriptCommand::kMoveOnly);
	EXPECT_EQ(ParseOne("mouse 1 2 down").mouseAction, ScriptCommand::kPress);
	EXPECT_EQ(ParseOne("mouse 1 2 up").mouseAction, ScriptCommand::kRelease);
	EXPECT_EQ(ParseOne("mouse 1 2 click").mouseAction, ScriptCommand::kPressAndRelease);

	const std::pair<const char*, std::string> keys[] = {
		{"key Tab", std::string(1, B_TAB)}, {"key Enter", std::string(1, B_ENTER)},
		{"key Escape", std::string(1, B_ESCAPE)}, {"key Space", " "},
		{"key Up", std::string(1, B_UP_ARROW)}, {"key Down", std::string(1, B_DOWN_ARROW)},
		{"key Left", std::string(1, B_LEFT_ARROW)}, {"key Right", std::string(1, B_RIGHT_ARROW)},
		{"key a", "a"}, {"key 7", "7"}, {"key \"#\"", "#"},
		{"key é", "é"},
	};
	for (const auto& [line, bytes] : keys) {
		SCOPED_TRACE(line);
		EXPECT_EQ(ParseOne(line).keyBytes, bytes);
		// These keys are told by their bytes alone; the separate key code stays 0.
		EXPECT_EQ(ParseOne(line).key, 0);
	}
	// The function keys share one byte, so the key code is needed to tell F10 from the others.
	ScriptCommand f10 = ParseOne("key F10");
	EXPECT_EQ(f10.keyBytes, std::string(1, B_FUNCTION_KEY));
	EXPECT_EQ(f10.key, B_F10_KEY);
}


TEST(ScriptParser, BadLinesNameTheirLineAndWhatIsWrong)
{
	struct Case {
		std::string script;
		int32 line;
		const char* what;
	};
	// The script with the NUL gives its length, 16, because a string made from the bare literal
	// would end at the NUL. Columns count from 1: in click "a the quote is 7 and the a is 8, so
	// the NUL is at 9. The UTF-8 cases name the column of the first byte of the bad sequence: a
	// surrogate, an overlong form, a value above U+10FFFF and a sequence cut short by the closing
	// quote. Bad bytes in a comment are refused too.
	const Case cases[] = {
		{"frobnicate", 1, "unknown command \"frobnicate\""},
		// These ran: what came after a NUL, bytes that are no UTF-8, a UTF-8 surrogate.
		{std::string("wait\nclick \"a\0b\"", 16), 2, "a NUL byte at column 9"},
		{"wait # \xff\n", 1, "invalid UTF-8 at column 8"},
		{"click \"\xed\xa0\x80\"", 1, "invalid UTF-8 at column 8"},
		{"click \"\xc0\xaf\"", 1, "invalid UTF-8 at column 8"},
		{"click \"\xf4\x90\x80\x80\"", 1, "invalid UTF-8 at column 8"},
		{"click \"\xe2\x82\"", 1, "invalid UTF-8 at column 8"},
		{"wait\n\n# fine\nclik \"x\"", 4, "unknown command \"clik\""},
		{"\"click\"", 1, "expected a command, not a string"},
		{"click test", 1, "expected click \"TEXT\""},
		{"click", 1, "expected click \"TEXT\""},
		{"click \"a\" \"b\"", 1, "expected click \"TEXT\""},
		{"menu \"File\"", 1, "expected menu \"TITLE\" \"ITEM\""},
		{"click \"open", 1, "unterminated string"},
		{"click \"ends in \\", 1, "unterminated string"},
		{"click \"a\\nb\"", 1, "unknown escape \\n in a string"},
		{"wait soon", 1, "\"soon\" is not a number"},
		{"wait \"5\"", 1, "\"5\" is not a number"},
		{"wait 1 2", 1, "expected wait [MS]"},
		{"sleep", 1, "expected sleep MS"},
		{"sleep -5", 1, "number -5 must not be negative"},
		{"sleep 99999999999999999999", 1, "number 99999999999999999999 is too large"},
		{"workspace -1", 1, "number -1 must not be negative"},
		{"close now", 1, "expected close"},
		{"mouse 1", 1, "expected mouse X Y [down|up|click]"},
		{"mouse 1 2 hover", 1, "unknown mouse action \"hover\"; expected down, up or click"},
		{"mouse x 2", 1, "\"x\" is not a number"},
		{"key", 1, "expected key NAME"},
		{"key Home", 1, "unknown key \"Home\""},
		{"key \"ab\"", 1, "unknown key \"ab\""},
		{"key \"\t\"", 1, "unknown key \"\t\""},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.script);
		std::vector<ScriptCommand> commands;
		ScriptError error;
		EXPECT_FALSE(ParseScript(test.script, &commands, &error));
		EXPECT_EQ(error.line, test.line);
		EXPECT_EQ(error.what, test.what);
		// Good lines before the bad one must not come out either, such as the wait ahead of the
		// NUL: a script with an error gives no commands at all.
		EXPECT_TRUE(commands.empty());
	}
}


TEST(ScriptParser, CommandsKeepTheirLineNumbers)
{
	std::vector<ScriptCommand> commands;
	ScriptError error;
	ASSERT_TRUE(ParseScript("# start\nwait\n\n   \nclose\n", &commands, &error));
	ASSERT_EQ(commands.size(), 2u);
	EXPECT_EQ(commands[0].line, 2);
	EXPECT_EQ(commands[1].line, 5);
	// The vector still holds the two commands from above, so this also checks that parsing clears
	// it. An empty script is valid.
	ASSERT_TRUE(ParseScript("", &commands, &error));
	EXPECT_TRUE(commands.empty());
}
