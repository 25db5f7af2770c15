// Automation scripts of arbitrary text. A script that does not parse gives its first error,
// on one line and with the number of a line of the script; one that parses gives commands in
// line order, each with exactly the arguments its usage has.
#include "automation/Script.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using BPrivate::ScriptCommand;

namespace {

// The numbers of the script's lines: one more after a last line that ends in a newline
// would not be a line, so a text of N newlines and no more has N lines.
int32
LineCount(const std::string& text)
{
	int32 newlines = int32(std::count(text.begin(), text.end(), '\n'));
	return newlines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

bool
NumbersWithin(const ScriptCommand& command, int64 lowest)
{
	for (int64 number : command.numbers) {
		if (number < lowest || number > 86400000)
			return false;
	}
	return true;
}

void
CheckShape(const ScriptCommand& command, size_t strings, size_t numbers, int64 lowest)
{
	FUZZ_CHECK(command.strings.size() == strings && command.numbers.size() == numbers);
	FUZZ_CHECK(NumbersWithin(command, lowest));
}

void
CheckArguments(const ScriptCommand& command)
{
	switch (command.kind) {
		case ScriptCommand::kWait:
		case ScriptCommand::kSleep:
		case ScriptCommand::kWorkspace:
			return CheckShape(command, 0, 1, 0);
		case ScriptCommand::kClick:
		case ScriptCommand::kAlert:
		case ScriptCommand::kScreenshot:
		case ScriptCommand::kDump:
			return CheckShape(command, 1, 0, 0);
		case ScriptCommand::kMenu:
		case ScriptCommand::kPick:
			return CheckShape(command, 2, 0, 0);
		case ScriptCommand::kMouse:
			return CheckShape(command, 0, 2, -86400000);
		case ScriptCommand::kKey:
			CheckShape(command, 0, 0, 0);
			FUZZ_CHECK(!command.keyBytes.empty() && command.keyBytes.size() <= 4);
			return;
		case ScriptCommand::kClose:
		case ScriptCommand::kQuit:
			return CheckShape(command, 0, 0, 0);
	}
	FUZZ_CHECK(!"a command of no known kind");
}

}	// namespace

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string text(reinterpret_cast<const char*>(data), size);
	std::vector<ScriptCommand> commands;
	BPrivate::ScriptError error;
	if (!BPrivate::ParseScript(text, &commands, &error)) {
		FUZZ_CHECK(error.line >= 1 && error.line <= LineCount(text));
		FUZZ_CHECK(!error.what.empty() && error.what.find('\n') == std::string::npos);
		return 0;
	}
	int32 previous = 0;
	for (const ScriptCommand& command : commands) {
		FUZZ_CHECK(command.line > previous && command.line <= LineCount(text));
		previous = command.line;
		CheckArguments(command);
	}
	return 0;
}
