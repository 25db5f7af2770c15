// Every message the stand-in writes for a person (an error that ends the process, a warning)
// is one readable line, whatever the text it quotes: a key with a newline, a script line of
// megabytes, bytes that are no UTF-8. Control characters and invalid bytes are escaped, long
// text is cut, so a terminal or a log shows exactly one line that cannot be mistaken for
// more. Any thread may call these.
#ifndef BIVISOR_SUPPORT_MESSAGE_LINE_H
#define BIVISOR_SUPPORT_MESSAGE_LINE_H

#include <cstddef>
#include <string>
#include <string_view>

namespace BPrivate {

// The longest message kept whole, in bytes before escaping: room for a long path and a
// reason, far short of what a terminal would wrap into a screenful.
constexpr size_t kMessageLineLimit = 1000;

// Control characters become \n, \r, \t or \xNN (C1 ones \u0080 to \u009F), bytes that start
// no well-formed UTF-8 sequence \xNN; text past the limit is cut at a character boundary and
// ends with "... (N more bytes)".
std::string OneLine(std::string_view text);

// Writes OneLine(text) and a newline on stderr in one write.
void WriteMessageLine(std::string_view text);

}	// namespace BPrivate

#endif
