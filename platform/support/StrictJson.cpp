#include "StrictJson.h"

#include <set>
#include <vector>

namespace BPrivate {

namespace {

// The keys seen so far in each object that is open, innermost last; the first key that
// repeats is kept for the reason.
class DuplicateKeys {
public:
	bool Note(nlohmann::json::parse_event_t event, const nlohmann::json& parsed)
	{
		using Event = nlohmann::json::parse_event_t;
		switch (event) {
			case Event::object_start:
				fOpen.emplace_back();
				break;
			case Event::object_end:
				fOpen.pop_back();
				break;
			case Event::key:
				if (!fOpen.back().insert(parsed.get<std::string>()).second
					&& fDuplicate.empty())
					fDuplicate = parsed.get<std::string>();
				break;
			default:
				break;
		}
		return true;
	}

	const std::string& Duplicate() const { return fDuplicate; }

private:
	std::vector<std::set<std::string>> fOpen;
	std::string fDuplicate;
};

}	// namespace


bool
ParseStrictJson(const std::string& text, nlohmann::json* json, std::string* reason)
{
	size_t nul = text.find('\0');
	if (nul != std::string::npos) {
		*reason = "a NUL byte at offset " + std::to_string(nul);
		return false;
	}
	DuplicateKeys keys;
	nlohmann::json result;
	// A number too large for a double is reported as out_of_range rather than parse_error,
	// so the library's base exception is the one to catch.
	try {
		result = nlohmann::json::parse(text,
			[&keys](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
				return keys.Note(event, parsed);
			});
	} catch (const nlohmann::json::exception& parseError) {
		std::string what = parseError.what();
		size_t start = what.find("] ");
		*reason = "not valid JSON: "
			+ (start == std::string::npos ? what : what.substr(start + 2));
		return false;
	}
	if (!keys.Duplicate().empty()) {
		*reason = "duplicate key " + nlohmann::json(keys.Duplicate()).dump();
		return false;
	}
	*json = std::move(result);
	return true;
}

}	// namespace BPrivate
