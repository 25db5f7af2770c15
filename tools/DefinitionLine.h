// Splitting one line of a resource definition into words and quoted strings.
#ifndef BIVISOR_TOOLS_DEFINITION_LINE_H
#define BIVISOR_TOOLS_DEFINITION_LINE_H

#include <string>
#include <vector>

struct Token {
	std::string text;
	bool quoted;
};

// Returns false with a reason when a string is not closed or an escape is unknown.
bool SplitDefinitionLine(const std::string& line, std::vector<Token>& tokens, std::string& error);

#endif
