#include "StrictJson.h"

#include <vector>

namespace BPrivate {

namespace {

using nlohmann::json;

// Builds the value from the parser's events, as the library's own builder does, and notes the
// first key given twice in one object, which the object being built already holds. The
// elements of the streamed array are built one at a time in a value of their own.
class StrictReader : public json::json_sax_t {
public:
	StrictReader(json* root, const StreamedArray* streamed)
		: fRoot(root), fStreamed(streamed) {}

	bool null() override { return _Value(nullptr); }
	bool boolean(bool value) override { return _Value(value); }
	bool number_integer(number_integer_t value) override { return _Value(value); }
	bool number_unsigned(number_unsigned_t value) override { return _Value(value); }
	bool number_float(number_float_t value, const string_t&) override { return _Value(value); }
	bool string(string_t& value) override { return _Value(std::move(value)); }
	bool binary(binary_t& value) override { return _Value(json::binary(std::move(value))); }
	bool start_object(std::size_t) override { return _Open(json::object()); }
	bool start_array(std::size_t) override { return _Open(json::array()); }
	bool end_object() override { return _Close(); }
	bool end_array() override { return _Close(); }

	// The slot for the key's value is made now: a key the object already holds is a
	// duplicate, whose value then replaces the first one's, as the library's builder does.
	bool key(string_t& name) override
	{
		auto [slot, added] = fOpen.back().value->get_ref<json::object_t&>().emplace(
			std::move(name), nullptr);
		if (!added && fDuplicate.empty())
			fDuplicate = slot->first;
		fSlot = &slot->second;
		fKey = &slot->first;
		return true;
	}

	bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
		override
	{
		std::string what = error.what();
		size_t start = what.find("] ");
		fError = "not valid JSON: " + (start == std::string::npos ? what : what.substr(start + 2));
		return false;
	}

	const std::string& Error() const { return fError; }
	const std::string& Duplicate() const { return fDuplicate; }

private:
	struct Open {
		json* value;
		bool streamed;		// the streamed array, whose elements are not kept in it
	};

	// Where the next value goes: into the open object under the last key, at the end of the
	// open array, into the element of the streamed array, or at the root.
	json* _Place(json&& value)
	{
		if (fOpen.empty()) {
			*fRoot = std::move(value);
			return fRoot;
		}
		json& container = *fOpen.back().value;
		if (fOpen.back().streamed) {
			fElement = std::move(value);
			return &fElement;
		}
		if (container.is_array()) {
			container.push_back(std::move(value));
			return &container.back();
		}
		*fSlot = std::move(value);
		return fSlot;
	}

	bool _Value(json&& value)
	{
		_Place(std::move(value));
		_ElementDone();
		return true;
	}

	bool _Open(json&& value)
	{
		bool streamed = fStreamed != nullptr && value.is_array() && fOpen.size() == 1
			&& fOpen.front().value == fRoot && fRoot->is_object() && *fKey == fStreamed->key;
		fOpen.push_back({_Place(std::move(value)), streamed});
		return true;
	}

	bool _Close()
	{
		fOpen.pop_back();
		_ElementDone();
		return true;
	}

	// Hands over an element of the streamed array once it is whole.
	void _ElementDone()
	{
		if (!fOpen.empty() && fOpen.back().streamed) {
			fStreamed->read(fElement);
			fElement = nullptr;
		}
	}

	json* fRoot;
	const StreamedArray* fStreamed;
	std::vector<Open> fOpen;
	const std::string* fKey = nullptr;	// the last key, held by its object
	json* fSlot = nullptr;
	json fElement;
	std::string fError;
	std::string fDuplicate;
};

}	// namespace


bool
ParseStrictJson(const std::string& text, json* value, std::string* reason,
	const StreamedArray* streamed)
{
	size_t nul = text.find('\0');
	if (nul != std::string::npos) {
		*reason = "a NUL byte at offset " + std::to_string(nul);
		return false;
	}
	json result;
	StrictReader reader(&result, streamed);
	if (!json::sax_parse(text, &reader)) {
		*reason = reader.Error();
		return false;
	}
	if (!reader.Duplicate().empty()) {
		*reason = "duplicate key " + json(reader.Duplicate()).dump();
		return false;
	}
	*value = std::move(result);
	return true;
}

}	// namespace BPrivate
