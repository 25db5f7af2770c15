/*
 * Reads single values out of a parsed profile and words the errors about them. A reader finds its
 * key and checks the type before it converts, so a wrong type becomes a message and not an
 * exception. The innermost function writes the error first, and its callers put the enclosing
 * places in front with FailIn on the way out.
 */
#include "ProfileJson.h"

#include "support/ModeJson.h"

namespace BPrivate {

std::string
Quoted(const std::string& key)
{
	return "\"" + key + "\"";
}

// `error` must already hold the inner message. The fixed false result lets a caller return this
// call directly or put it after `||`.
bool
FailIn(const std::string& where, std::string* error)
{
	*error = where + ": " + *error;
	return false;
}

bool
CheckObject(const nlohmann::json& value, const std::string& what, std::string* error)
{
	if (value.is_object())
		return true;
	*error = what + " is not an object";
	return false;
}

bool
CheckKeys(const nlohmann::json& object, std::initializer_list<const char*> keys,
	std::string* error)
{
	for (const auto& item : object.items()) {
		bool known = false;
		for (const char* key : keys)
			known = known || item.key() == key;
		if (!known) {
			*error = "unknown key " + Quoted(item.key());
			return false;
		}
	}
	return true;
}

bool
ReadBool(const nlohmann::json& object, const char* key, bool* value, std::string* error)
{
	auto found = object.find(key);
	if (found == object.end())
		return true;
	if (!found->is_boolean()) {
		*error = Quoted(key) + " is not true or false";
		return false;
	}
	*value = found->get<bool>();
	return true;
}

bool
ReadUnsigned(const nlohmann::json& object, const char* key, uint32 max, uint32* value,
	std::string* error)
{
	auto found = object.find(key);
	if (found == object.end())
		return true;
	return UnsignedFromJson(*found, Quoted(key), max, value, error);
}

bool
ReadSize(const nlohmann::json& object, const char* key, uint16* width, uint16* height,
	std::string* error)
{
	auto found = object.find(key);
	if (found == object.end())
		return true;
	if (!found->is_array() || found->size() != 2) {
		*error = Quoted(key) + " is not a pair [width, height]";
		return false;
	}
	// Both numbers are read before either is stored, so [1024, 70000] fails at [1] and leaves the
	// width unchanged too. The 0xFFFF bound makes the casts below lossless.
	uint32 values[2];
	for (size_t i = 0; i < 2; i++) {
		if (!UnsignedFromJson((*found)[i], Quoted(key) + "[" + std::to_string(i) + "]",
				0xFFFF, &values[i], error))
			return false;
	}
	*width = static_cast<uint16>(values[0]);
	*height = static_cast<uint16>(values[1]);
	return true;
}

}	// namespace BPrivate
