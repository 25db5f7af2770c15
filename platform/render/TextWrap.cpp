#include "TextWrap.h"

#include "TextMetrics.h"

#include <cmath>
#include <sstream>

namespace BPrivate {

namespace {

float
WidthOf(const std::string& text, FontStyle style)
{
	return StringWidth(text.c_str(), style);
}


size_t
NextCodePoint(const std::string& text, size_t at)
{
	at++;
	while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80)
		at++;
	return at;
}


// Splits a word too wide for any line into pieces that fit; each piece holds at least one
// character, so a width smaller than any glyph still makes progress.
void
BreakWord(const std::string& word, float width, FontStyle style,
	std::vector<std::string>* lines)
{
	std::string piece;
	for (size_t at = 0; at < word.size();) {
		size_t next = NextCodePoint(word, at);
		std::string longer = piece + word.substr(at, next - at);
		if (!piece.empty() && WidthOf(longer, style) > width) {
			lines->push_back(piece);
			piece = word.substr(at, next - at);
		} else
			piece = longer;
		at = next;
	}
	lines->push_back(piece);
}


// A paragraph whose last line would hold one word alone ends with the word before it too,
// when the two fit the line and a word stays on the line before: "in 5 / seconds" reads as
// "in / 5 seconds".
void
JoinLoneLastWord(std::vector<std::string>* lines, size_t first, float width, FontStyle style)
{
	if (lines->size() < first + 2)
		return;
	std::string& last = lines->back();
	std::string& before = (*lines)[lines->size() - 2];
	size_t space = before.rfind(' ');
	if (last.empty() || last.find(' ') != std::string::npos || space == std::string::npos)
		return;
	std::string joined = before.substr(space + 1) + " " + last;
	if (WidthOf(joined, style) > width)
		return;
	last = joined;
	before.resize(space);
}


void
WrapParagraph(const std::string& paragraph, float width, FontStyle style,
	std::vector<std::string>* lines)
{
	size_t first = lines->size();
	std::istringstream words(paragraph);
	std::string word;
	std::string line;
	while (words >> word) {
		std::string longer = line.empty() ? word : line + " " + word;
		if (WidthOf(longer, style) <= width) {
			line = longer;
			continue;
		}
		if (!line.empty())
			lines->push_back(line);
		line.clear();
		if (WidthOf(word, style) <= width) {
			line = word;
			continue;
		}
		BreakWord(word, width, style, lines);
		line = lines->back();
		lines->pop_back();
	}
	lines->push_back(line);
	JoinLoneLastWord(lines, first, width, style);
}

}	// namespace


std::vector<std::string>
WrapText(const char* text, float width, FontStyle style)
{
	std::vector<std::string> lines;
	if (text == nullptr)
		return lines;
	std::istringstream paragraphs(text);
	std::string paragraph;
	while (std::getline(paragraphs, paragraph))
		WrapParagraph(paragraph, width, style, &lines);
	if (lines.empty())
		lines.push_back("");
	return lines;
}


float
WrappedTextHeight(const char* text, float width, FontStyle style)
{
	FontHeight height = FontHeightOf(style);
	float lineHeight = std::ceil(height.ascent + height.descent + height.leading);
	return lineHeight * WrapText(text, width, style).size();
}

}	// namespace BPrivate
