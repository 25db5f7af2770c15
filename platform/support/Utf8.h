// Well-formed UTF-8 as the standard defines it: no overlong forms, no surrogates (U+D800 to
// U+DFFF), nothing beyond U+10FFFF and no sequence cut short. Pure; any thread may call it.
#ifndef BIVISOR_SUPPORT_UTF8_H
#define BIVISOR_SUPPORT_UTF8_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace BPrivate {

// The length of the well-formed sequence that starts at text[at] (1 to 4), or 0 when the
// bytes there are none; `codePoint` (when given) receives what it encodes.
size_t Utf8SequenceLength(std::string_view text, size_t at, uint32_t* codePoint = nullptr);

// The offset of the first byte that starts no well-formed sequence, or npos when the whole
// text is well-formed.
size_t FirstInvalidUtf8(std::string_view text);

}	// namespace BPrivate

#endif
