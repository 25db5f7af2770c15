// Parsing the JSON files the user writes (card profiles, the stored defaults) strictly: the
// JSON library on its own stops at a NUL byte as if the text ended there, and keeps the last
// of two equal keys, so a profile could mean something else than it reads. Here both are
// refused, as are invalid UTF-8 and lone surrogates (which the library already refuses).
// The text is read in one pass that builds the value and checks the keys as it goes.
// Nothing throws; any thread may call it.
#ifndef BIVISOR_SUPPORT_STRICT_JSON_H
#define BIVISOR_SUPPORT_STRICT_JSON_H

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace BPrivate {

// An array under one key of the top-level object whose elements are handed to `read`, one
// at a time and in order, as soon as each is parsed, and not kept: the value holds an empty
// array under that key instead. A list of many thousand entries is read this way without its
// whole tree in memory. Elements are handed over even when the text later turns out to be
// invalid, so `read` keeps what it makes aside until the parse has succeeded.
struct StreamedArray {
	std::string key;
	std::function<void(const nlohmann::json& element)> read;
};

// The value, or false with a one-line reason ("not valid JSON: ...", "a NUL byte at offset
// 12", "duplicate key \"name\""). A text that is not valid JSON is reported as such even
// when it also repeats a key before the fault.
bool ParseStrictJson(const std::string& text, nlohmann::json* json, std::string* reason,
	const StreamedArray* streamed = nullptr);

}	// namespace BPrivate

#endif
