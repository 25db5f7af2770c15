// Parsing the JSON files the user writes (card profiles, the stored defaults) strictly: the
// JSON library on its own stops at a NUL byte as if the text ended there, and keeps the last
// of two equal keys, so a profile could mean something else than it reads. Here both are
// refused, as are invalid UTF-8 and lone surrogates (which the library already refuses).
// Nothing throws; any thread may call it.
#ifndef BIVISOR_SUPPORT_STRICT_JSON_H
#define BIVISOR_SUPPORT_STRICT_JSON_H

#include <nlohmann/json.hpp>

#include <string>

namespace BPrivate {

// The value, or false with a one-line reason ("not valid JSON: ...", "a NUL byte at offset
// 12", "duplicate key \"name\"").
bool ParseStrictJson(const std::string& text, nlohmann::json* json, std::string* reason);

}	// namespace BPrivate

#endif
