// An automation script, parsed whole before it runs: one command a line, `#` to the end of
// the line is a comment, strings in double quotes (with \" and \\ inside), numbers as
// decimal integers. The commands are the automation contract's (README.md beside this file).
#ifndef BIVISOR_AUTOMATION_SCRIPT_H
#define BIVISOR_AUTOMATION_SCRIPT_H

#include <SupportDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

struct ScriptCommand {
	enum Kind {
		kWait, kSleep, kClick, kMenu, kPick, kAlert, kClose, kMouse, kKey, kWorkspace,
		kScreenshot, kDump, kQuit
	};
	enum MouseAction { kMoveOnly, kPress, kRelease, kPressAndRelease };

	Kind kind = kWait;
	int32 line = 0;
	std::vector<std::string> strings;	// the quoted arguments in order
	std::vector<int64> numbers;			// the numeric arguments in order
	MouseAction mouseAction = kMoveOnly;
	std::string keyBytes;				// the bytes a key command types
	int32 key = 0;						// and the function key it is (B_F10_KEY), or 0
};

struct ScriptError {
	int32 line = 0;
	std::string what;
};

// The default timeout of `wait`, in milliseconds.
constexpr int64 kDefaultWaitMs = 10000;

// False with the first error (its line and what is wrong) when the script does not parse.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>* commands,
	ScriptError* error);

}	// namespace BPrivate

#endif
