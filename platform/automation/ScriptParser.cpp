/*
 * Turns the text of a script into a list of commands, or into its first error. Each line is
 * checked as text, split into tokens and parsed by the command its first token names; a table
 * gives the argument shape of most commands, while mouse and key have parsers of their own. The
 * helpers return false with a message, to which ParseScript adds the line number. The caller's
 * list is replaced only once the whole text has parsed, so a faulty script leaves it as it was.
 */
#include "Script.h"

#include "support/Utf8.h"

#include <AppDefs.h>

#include <cstring>
#include <sstream>

namespace BPrivate {

namespace {

struct Token {
	// Kept beside the text because quotes change the meaning: a quoted "5" is not a number, and a
	// quoted "Tab" is not the Tab key.
	bool quoted = false;
	std::string text;
};

// The numbers a script may hold: a wait of a day is generous, screens are far smaller.
const int64 kLargestNumber = 86400000;

struct Usage {
	const char* name;
	ScriptCommand::Kind kind;
	const char* shape;		// s: a string, n: a number, N: an optional number
	const char* usage;
};

// The empty shapes of close and quit mean that they take no arguments. Those of mouse and key are
// never consulted, since ParseCommand sends both elsewhere.
const Usage kUsages[] = {
	{"wait", ScriptCommand::kWait, "N", "wait [MS]"},
	{"sleep", ScriptCommand::kSleep, "n", "sleep MS"},
	{"click", ScriptCommand::kClick, "s", "click \"TEXT\""},
	{"menu", ScriptCommand::kMenu, "ss", "menu \"TITLE\" \"ITEM\""},
	{"pick", ScriptCommand::kPick, "ss", "pick \"FIELD\" \"ITEM\""},
	{"alert", ScriptCommand::kAlert, "s", "alert \"BUTTON\""},
	{"close", ScriptCommand::kClose, "", "close"},
	{"mouse", ScriptCommand::kMouse, "", "mouse X Y [down|up|click]"},
	{"key", ScriptCommand::kKey, "", "key NAME"},
	{"workspace", ScriptCommand::kWorkspace, "n", "workspace N"},
	{"screenshot", ScriptCommand::kScreenshot, "s", "screenshot \"PATH\""},
	{"dump", ScriptCommand::kDump, "s", "dump \"PATH\""},
	{"quit", ScriptCommand::kQuit, "", "quit"},
};

struct KeyName {
	const char* name;
	char byte;
	int32 functionKey = 0;
};

const KeyName kKeyNames[] = {
	{"Tab", B_TAB}, {"Enter", B_ENTER}, {"Escape", B_ESCAPE}, {"Space", B_SPACE},
	{"Up", B_UP_ARROW}, {"Down", B_DOWN_ARROW}, {"Left", B_LEFT_ARROW},
	{"Right", B_RIGHT_ARROW}, {"F10", B_FUNCTION_KEY, B_F10_KEY},
};


// A script is text: a NUL byte or bytes that are no UTF-8 mean a file that is not one, or
// one damaged, and running it would act on something other than what it reads as.
bool
CheckText(const std::string& line, std::string* error)
{
	size_t nul = line.find('\0');
	size_t invalid = FirstInvalidUtf8(line);
	// Without invalid bytes `invalid` is npos, the largest size_t, so a NUL at any column compares
	// as smaller. With both faults in a line, the earlier one is reported.
	if (nul != std::string::npos && nul < invalid) {
		*error = "a NUL byte at column " + std::to_string(nul + 1);
		return false;
	}
	if (invalid != std::string_view::npos) {
		*error = "invalid UTF-8 at column " + std::to_string(invalid + 1);
		return false;
	}
	return true;
}


bool
ReadQuoted(const std::string& line, size_t* position, Token* token, std::string* error)
{
	token->quoted = true;
	// Starts after the opening quote, and on success leaves `position` just past the closing one,
	// where Tokenize goes on.
	for (size_t i = *position + 1; i < line.size(); i++) {
		char c = line[i];
		if (c == '"') {
			*position = i + 1;
			return true;
		}
		if (c == '\\') {
			// CheckText has already refused real NUL bytes, so '\0' here can only mean that the
			// line ends after the backslash.
			char next = i + 1 < line.size() ? line[i + 1] : '\0';
			if (next != '"' && next != '\\') {
				*error = next == '\0' ? "unterminated string"
					: std::string("unknown escape \\") + next + " in a string";
				return false;
			}
			c = next;
			// Steps over the escaped character, so that an escaped quote does not end the string
			// on the next round.
			i++;
		}
		token->text += c;
	}
	*error = "unterminated string";
	return false;
}


bool
Tokenize(const std::string& line, std::vector<Token>* tokens, std::string* error)
{
	size_t position = 0;
	while (position < line.size()) {
		char c = line[position];
		// A carriage return counts as a blank, so lines ending in CR LF parse like the others.
		if (c == ' ' || c == '\t' || c == '\r') {
			position++;
			continue;
		}
		if (c == '#')
			break;
		Token token;
		if (c == '"') {
			if (!ReadQuoted(line, &position, &token, error))
				return false;
		} else {
			// A bare word ends only at a blank: a # or a quote within it belongs to the word, and
			// # opens a comment only where a token could start.
			size_t end = line.find_first_of(" \t\r", position);
			end = end == std::string::npos ? line.size() : end;
			token.text = line.substr(position, end - position);
			position = end;
		}
		tokens->push_back(token);
	}
	return true;
}


bool
ParseNumber(const Token& token, int64* number, std::string* error)
{
	const std::string& text = token.text;
	// The index of the first digit: 1 for "-5", else 0. A lone "-" then fails the size test below,
	// as does an empty text.
	size_t digits = text.size() > 0 && text[0] == '-' ? 1 : 0;
	bool valid = !token.quoted && text.size() > digits
		&& text.find_first_not_of("0123456789", digits) == std::string::npos;
	if (!valid) {
		*error = "\"" + text + "\" is not a number";
		return false;
	}
	// The length is tested first because std::stoll throws on a value out of its range; at most
	// nine digits get that far. 86400001 passes the length test and fails the limit.
	if (text.size() - digits > 9 || std::stoll(text) > kLargestNumber
		|| std::stoll(text) < -kLargestNumber) {
		*error = "number " + text + " is too large";
		return false;
	}
	*number = std::stoll(text);
	return true;
}


bool
NonNegative(const ScriptCommand& command, std::string* error)
{
	for (int64 number : command.numbers) {
		if (number < 0) {
			*error = "number " + std::to_string(number) + " must not be negative";
			return false;
		}
	}
	return true;
}


// Fills the arguments of a command of a fixed shape.
bool
ParseShape(const Usage& usage, const std::vector<Token>& arguments, ScriptCommand* command,
	std::string* error)
{
	size_t shapeLength = std::strlen(usage.shape);
	bool optional = shapeLength > 0 && usage.shape[shapeLength - 1] == 'N';
	// For "N" this allows 0 or 1 arguments, for "ss" exactly 2. Only a last optional argument can
	// be left out.
	if (arguments.size() > shapeLength || arguments.size() < shapeLength - (optional ? 1 : 0)) {
		*error = std::string("expected ") + usage.usage;
		return false;
	}
	for (size_t i = 0; i < arguments.size(); i++) {
		if (usage.shape[i] == 's') {
			if (!arguments[i].quoted) {
				*error = std::string("expected ") + usage.usage;
				return false;
			}
			command->strings.push_back(arguments[i].text);
			continue;
		}
		int64 number;
		if (!ParseNumber(arguments[i], &number, error))
			return false;
		command->numbers.push_back(number);
	}
	// The default goes in here, so that the runner can read numbers[0] of a wait without asking
	// whether it was given.
	if (command->kind == ScriptCommand::kWait && command->numbers.empty())
		command->numbers.push_back(kDefaultWaitMs);
	return NonNegative(*command, error);
}


// Unlike the commands of a fixed shape, mouse takes negative coordinates: NonNegative is not
// applied to them.
bool
ParseMouse(const std::vector<Token>& arguments, ScriptCommand* command, std::string* error)
{
	static const char* const kActions[] = {"", "down", "up", "click"};
	if (arguments.size() < 2 || arguments.size() > 3) {
		*error = "expected mouse X Y [down|up|click]";
		return false;
	}
	for (size_t i = 0; i < 2; i++) {
		int64 number;
		if (!ParseNumber(arguments[i], &number, error))
			return false;
		command->numbers.push_back(number);
	}
	if (arguments.size() == 2)
		return true;
	// The index in kActions is also the MouseAction value, so the two orders must stay the same:
	// "up" is at 2, which is kRelease. Index 0 stands for no action word and is not matched.
	for (int action = 1; action < 4; action++) {
		if (!arguments[2].quoted && arguments[2].text == kActions[action]) {
			command->mouseAction = ScriptCommand::MouseAction(action);
			return true;
		}
	}
	*error = "unknown mouse action \"" + arguments[2].text + "\"; expected down, up or click";
	return false;
}


// One character that prints: a byte from space to tilde, or one whole UTF-8 sequence.
bool
IsOnePrintableCharacter(const std::string& text)
{
	if (text.size() == 1)
		return text[0] >= ' ' && text[0] <= '~';
	unsigned char lead = static_cast<unsigned char>(text.empty() ? 0 : text[0]);
	// The lead byte gives the length of the sequence, and 0 for bytes that cannot start one, below
	// 0xc2. For the bytes c3 a9 the length is 2, and a9 passes the loop because its top two bits
	// are 10.
	size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
	if (length == 0 || text.size() != length)
		return false;
	for (size_t i = 1; i < length; i++) {
		if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
			return false;
	}
	return true;
}


bool
ParseKey(const std::vector<Token>& arguments, ScriptCommand* command, std::string* error)
{
	if (arguments.size() != 1) {
		*error = "expected key NAME";
		return false;
	}
	const std::string& name = arguments[0].text;
	for (const KeyName& key : kKeyNames) {
		// A name counts only as a bare word. A quoted argument goes on to the single character
		// test, which is how a script types a space or a #.
		if (!arguments[0].quoted && name == key.name) {
			command->keyBytes = std::string(1, key.byte);
			command->key = key.functionKey;
			return true;
		}
	}
	if (!IsOnePrintableCharacter(name)) {
		*error = "unknown key \"" + name + "\"";
		return false;
	}
	command->keyBytes = name;
	return true;
}


// `tokens` must not be empty; ParseScript does not call this for lines that are blank or hold only
// a comment.
bool
ParseCommand(const std::vector<Token>& tokens, ScriptCommand* command, std::string* error)
{
	if (tokens[0].quoted) {
		*error = "expected a command, not a string";
		return false;
	}
	std::vector<Token> arguments(tokens.begin() + 1, tokens.end());
	for (const Usage& usage : kUsages) {
		if (tokens[0].text != usage.name)
			continue;
		command->kind = usage.kind;
		if (usage.kind == ScriptCommand::kMouse)
			return ParseMouse(arguments, command, error);
		if (usage.kind == ScriptCommand::kKey)
			return ParseKey(arguments, command, error);
		return ParseShape(usage, arguments, command, error);
	}
	*error = "unknown command \"" + tokens[0].text + "\"";
	return false;
}

}	// namespace


bool
ParseScript(const std::string& text, std::vector<ScriptCommand>* commands, ScriptError* error)
{
	std::istringstream lines(text);
	std::vector<ScriptCommand> parsed;
	int32 number = 0;
	for (std::string line; std::getline(lines, line);) {
		// Blank and comment lines are counted too, so the number is the line's place in the text.
		number++;
		std::vector<Token> tokens;
		ScriptCommand command;
		command.line = number;
		if (!CheckText(line, &error->what) || !Tokenize(line, &tokens, &error->what)
			|| (!tokens.empty() && !ParseCommand(tokens, &command, &error->what))) {
			error->line = number;
			return false;
		}
		if (!tokens.empty())
			parsed.push_back(command);
	}
	*commands = std::move(parsed);
	return true;
}

}	// namespace BPrivate
