#include "MessageLine.h"

#include "Utf8.h"
#include "WriteAll.h"

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace BPrivate {

namespace {

std::string
Hex(const char* prefix, uint32_t value, int digits)
{
	char text[16];
	std::snprintf(text, sizeof(text), "%s%0*X", prefix, digits, unsigned(value));
	return text;
}

std::string
Escaped(uint32_t codePoint)
{
	switch (codePoint) {
		case '\n':
			return "\\n";
		case '\r':
			return "\\r";
		case '\t':
			return "\\t";
		default:
			return codePoint < 0x80 ? Hex("\\x", codePoint, 2) : Hex("\\u", codePoint, 4);
	}
}

bool
IsControl(uint32_t codePoint)
{
	return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}	// namespace


std::string
OneLine(std::string_view text)
{
	std::string line;
	size_t at = 0;
	while (at < text.size() && at < kMessageLineLimit) {
		uint32_t codePoint = 0;
		size_t length = Utf8SequenceLength(text, at, &codePoint);
		if (length == 0) {
			line += Hex("\\x", uint8_t(text[at]), 2);
			at++;
		} else if (IsControl(codePoint)) {
			line += Escaped(codePoint);
			at += length;
		} else {
			line.append(text, at, length);
			at += length;
		}
	}
	if (at < text.size())
		line += "... (" + std::to_string(text.size() - at) + " more bytes)";
	return line;
}


void
WriteMessageLine(std::string_view text)
{
	std::string line = OneLine(text) + "\n";
	WriteAll(STDERR_FILENO, line.data(), line.size());
}

}	// namespace BPrivate
