/*
 * Turns a definition into resources one line at a time: the line is split into tokens, a parser
 * consumes them from left to right, and a complete resource is appended to the definition. The
 * first failure ends the reading; its reason is passed up as text and gets the path and line
 * number at the top. What was appended before a failure stays in the definition, so its contents
 * count only after success.
 */
#include "ResourceDefinition.h"

#include "DefinitionLine.h"
#include "LittleEndian.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

namespace {

// The platform reads these types at fixed sizes, so a wrong file is refused here rather than
// shown as a garbled icon.
const std::pair<const char*, size_t> kFixedSizes[] = {{"ICON", 4096}, {"MICN", 1024}};

// Both lengths include the terminating zero, so the texts themselves may have one byte less.
const size_t kVersionShortLength = 64;
const size_t kVersionLongLength = 256;

// Keeps references to the caller's tokens and folder, so it must not outlive them. Its methods
// share the cursor `next`, which makes the order of calls the order of fields on the line, and a
// method that returns false has set `error`.
struct LineParser {
	LineParser(const std::vector<Token>& tokens, const std::filesystem::path& folder)
		: tokens(tokens), folder(folder) {}

	const std::vector<Token>& tokens;
	const std::filesystem::path& folder;
	size_t next = 0;
	std::string error;

	bool Word(std::string& text, const char* what);
	bool Quoted(std::string& text, const char* what);
	template<typename Integer> bool Number(Integer& value, const char* what);
	bool Value(Resource& resource, ResourceDefinition& definition);
	bool Version(std::vector<uint8_t>& data);
	bool File(std::vector<uint8_t>& data, ResourceDefinition& definition);
};

// The text must not be longer than the length, because the unsigned subtraction would wrap. A text
// of 4 bytes in a field of 64 is followed by 60 zeros.
void
AppendFixedString(std::vector<uint8_t>& data, const std::string& text, size_t length)
{
	data.insert(data.end(), text.begin(), text.end());
	data.insert(data.end(), length - text.size(), 0);
}

bool
LineParser::Word(std::string& text, const char* what)
{
	if (next >= tokens.size()) {
		error = std::string("missing ") + what;
		return false;
	}
	text = tokens[next++].text;
	return true;
}

// When the tokens have run out, Word reports the text as missing; only a token that is present can
// be called unquoted.
bool
LineParser::Quoted(std::string& text, const char* what)
{
	if (next < tokens.size() && !tokens[next].quoted) {
		error = std::string(what) + " must be in double quotes";
		return false;
	}
	return Word(text, what);
}

template<typename Integer>
bool
LineParser::Number(Integer& value, const char* what)
{
	std::string text;
	if (!Word(text, what))
		return false;
	// The type of `value` sets the range, and the whole token must be used up: 12x stops at the x
	// and is refused, and so is -1 for an unsigned number.
	auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
	if (status != std::errc() || end != text.data() + text.size()) {
		error = std::string(what) + " '" + text + "' is not a number in range";
		return false;
	}
	return true;
}

// Appends five 32-bit numbers and two fixed-length texts, 20 + 64 + 256 = 340 bytes in all.
bool
LineParser::Version(std::vector<uint8_t>& data)
{
	const char* parts[] = {"major", "middle", "minor", "variety", "internal"};
	for (const char* part : parts) {
		uint32_t number;
		if (!Number(number, part))
			return false;
		AppendUint32(data, number);
	}
	std::string shortInfo;
	std::string longInfo;
	if (!Quoted(shortInfo, "short description") || !Quoted(longInfo, "long description"))
		return false;
	if (shortInfo.size() >= kVersionShortLength || longInfo.size() >= kVersionLongLength) {
		error = "a description does not fit the version record (63 and 255 bytes at most)";
		return false;
	}
	AppendFixedString(data, shortInfo, kVersionShortLength);
	AppendFixedString(data, longInfo, kVersionLongLength);
	return true;
}

bool
LineParser::File(std::vector<uint8_t>& data, ResourceDefinition& definition)
{
	std::string name;
	if (!Word(name, "file name"))
		return false;
	// An absolute name replaces the folder instead of being joined to it.
	std::filesystem::path path = folder / name;
	std::ifstream file(path, std::ios::binary);
	if (!file) {
		error = "cannot read " + path.string();
		return false;
	}
	data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	// The path is recorded only once the file has opened, so an unreadable name does not become an
	// input.
	definition.inputs.push_back(path);
	return true;
}

bool
LineParser::Value(Resource& resource, ResourceDefinition& definition)
{
	std::string kind;
	if (!Word(kind, "value kind"))
		return false;
	if (kind == "string") {
		std::string text;
		if (!Quoted(text, "string"))
			return false;
		resource.data.assign(text.begin(), text.end());
		// The zero is part of the stored size: "abc" takes 4 bytes and an empty string takes 1.
		resource.data.push_back(0);
		return true;
	}
	if (kind == "uint32") {
		uint32_t number;
		if (!Number(number, "uint32 value"))
			return false;
		AppendUint32(resource.data, number);
		return true;
	}
	if (kind == "version")
		return Version(resource.data);
	if (kind == "file")
		return File(resource.data, definition);
	error = "unknown value kind '" + kind + "' (string, uint32, version or file)";
	return false;
}

bool
ParseType(const std::string& text, uint32_t& type, std::string& error)
{
	if (text.size() != 4) {
		error = "type '" + text + "' is not four characters";
		return false;
	}
	// The same value a multi-character constant such as 'bits' has.
	type = 0;
	// The first character ends up in the highest byte, so bits becomes 0x62697473. The unsigned
	// loop variable keeps a byte above 0x7F from being sign-extended over the characters before
	// it.
	for (unsigned char c : text)
		type = type << 8 | c;
	return true;
}

// An empty result means the size is accepted, which includes every type that is not in the table.
std::string
CheckSize(const std::string& typeText, const Resource& resource)
{
	for (auto [fixedType, size] : kFixedSizes) {
		if (typeText == fixedType && resource.data.size() != size) {
			return typeText + " must be " + std::to_string(size) + " bytes, not "
				+ std::to_string(resource.data.size());
		}
	}
	return "";
}

bool
ParseLine(const std::vector<Token>& tokens, const std::filesystem::path& folder,
	ResourceDefinition& definition, std::string& error)
{
	LineParser parser(tokens, folder);
	Resource resource;
	std::string typeText;
	// The chain stops at the first field that fails, so the error tested below is that field's and
	// later fields cannot overwrite it.
	bool parsed = parser.Word(typeText, "type") && ParseType(typeText, resource.type, parser.error)
		&& parser.Number(resource.id, "id") && parser.Quoted(resource.name, "name")
		&& parser.Value(resource, definition);
	if (parsed && parser.next < tokens.size())
		parser.error = "unexpected '" + tokens[parser.next].text + "' after the value";
	else if (parsed)
		parser.error = CheckSize(typeText, resource);
	if (!parser.error.empty()) {
		error = parser.error;
		return false;
	}
	// Only a resource that passed all the checks gets here, so a refused line adds none.
	definition.resources.push_back(std::move(resource));
	return true;
}

}	// namespace

bool
ReadResourceDefinition(const std::filesystem::path& path, ResourceDefinition& definition,
	std::string& error)
{
	std::ifstream file(path);
	if (!file) {
		error = "cannot read " + path.string();
		return false;
	}
	// The definition counts as an input of its own, ahead of the files it names.
	definition.inputs.push_back(path);
	// Type and id together form the key: two types may share an id, but the same pair twice is
	// refused.
	std::set<std::pair<uint32_t, int32_t>> seen;
	std::string line;
	std::vector<Token> tokens;
	for (int number = 1; std::getline(file, line); number++) {
		std::string reason;
		// A line without tokens counts as parsed and adds nothing. Files named on a line are
		// looked up from the definition's own folder.
		bool parsed = SplitDefinitionLine(line, tokens, reason)
			&& (tokens.empty() || ParseLine(tokens, path.parent_path(), definition, reason));
		if (parsed && !tokens.empty()) {
			const Resource& added = definition.resources.back();
			if (!seen.insert({added.type, added.id}).second)
				reason = "a resource of this type and id is already defined";
		}
		// Splitting, parsing and the duplicate check all leave their failure in `reason`, so this
		// one test covers them.
		if (!reason.empty()) {
			error = path.string() + ":" + std::to_string(number) + ": " + reason;
			return false;
		}
	}
	return true;
}
