#include "StrictJson.h"

#include <set>
#include <vector>

namespace BPrivate {

namespace {

// A reading of the text that only looks for a key given twice in one object: the keys seen
// so far in each object that is open, innermost last. It stops at the first duplicate. (The
// library's parser callback could see the keys too, but it rescans the enclosing array at the
// end of every object, which made a profile of 100,000 modes take seconds.)
class DuplicateKeys : public nlohmann::json::json_sax_t {
public:
	bool null() override { return true; }
	bool boolean(bool) override { return true; }
	bool number_integer(number_integer_t) override { return true; }
	bool number_unsigned(number_unsigned_t) override { return true; }
	bool number_float(number_float_t, const string_t&) override { return true; }
	bool string(string_t&) override { return true; }
	bool binary(binary_t&) override { return true; }
	bool start_array(std::size_t) override { return true; }
	bool end_array() override { return true; }
	bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
		override
	{
		return false;
	}

	bool start_object(std::size_t) override
	{
		fOpen.emplace_back();
		return true;
	}

	bool end_object() override
	{
		fOpen.pop_back();
		return true;
	}

	bool key(string_t& name) override
	{
		if (fOpen.back().insert(name).second)
			return true;
		fDuplicate = name;
		return false;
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
	nlohmann::json result;
	// A number too large for a double is reported as out_of_range rather than parse_error,
	// so the library's base exception is the one to catch.
	try {
		result = nlohmann::json::parse(text);
	} catch (const nlohmann::json::exception& parseError) {
		std::string what = parseError.what();
		size_t start = what.find("] ");
		*reason = "not valid JSON: "
			+ (start == std::string::npos ? what : what.substr(start + 2));
		return false;
	}
	DuplicateKeys keys;
	nlohmann::json::sax_parse(text, &keys);
	if (!keys.Duplicate().empty()) {
		*reason = "duplicate key " + nlohmann::json(keys.Duplicate()).dump();
		return false;
	}
	*json = std::move(result);
	return true;
}

}	// namespace BPrivate
