/*
 * Splits a line in one left-to-right pass. The index `at` is shared with the quoted-string reader,
 * and whichever branch handles a character leaves it just past what was consumed. A blank or
 * comment-only line succeeds with no tokens.
 */
#include "DefinitionLine.h"

#include <cctype>

namespace {

// Enters with `at` on the opening quote and on success leaves it just past the closing one.
bool
ReadQuoted(const std::string& line, size_t& at, std::string& text, std::string& error)
{
	for (at++; at < line.size(); at++) {
		char c = line[at];
		if (c == '"') {
			at++;
			return true;
		}
		if (c == '\\') {
			if (at + 1 >= line.size() || (line[at + 1] != '"' && line[at + 1] != '\\')) {
				error = "unknown escape in string";
				return false;
			}
			c = line[++at];
		}
		text += c;
	}
	error = "string is not closed";
	return false;
}

}	// namespace

bool
SplitDefinitionLine(const std::string& line, std::vector<Token>& tokens, std::string& error)
{
	tokens.clear();
	size_t at = 0;
	while (at < line.size()) {
		char c = line[at];
		if (std::isspace(static_cast<unsigned char>(c))) {
			at++;
		} else if (c == '#') {
			break;
		} else if (c == '"') {
			Token token{"", true};
			if (!ReadQuoted(line, at, token.text, error))
				return false;
			tokens.push_back(token);
		} else {
			// A quote or '#' ends a word as a space does, so ab"c"#d gives the word ab and the
			// quoted c.
			size_t end = at;
			while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end]))
				&& line[end] != '"' && line[end] != '#')
				end++;
			tokens.push_back({line.substr(at, end - at), false});
			at = end;
		}
	}
	return true;
}
