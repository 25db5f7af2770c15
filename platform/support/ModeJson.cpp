// The MODE object: one table of the record's fields drives reading, writing, matching and
// overwriting, so the key names and field widths live in exactly one place.
#include "ModeJson.h"

#include <cstddef>
#include <cstring>
#include <string_view>

namespace BPrivate {

namespace {

struct ModeField {
	std::string_view name;
	size_t offset;
	size_t size;	// 2 or 4 bytes
};

// A row's position is also its bit in ModeFromJson's 32-bit `given` mask, so the table can hold at
// most 32 rows. Each size must equal the width of the struct member, because _Read and _Write copy
// exactly that many bytes.
constexpr ModeField kModeFields[] = {
	{"pixel_clock", offsetof(display_mode, timing.pixel_clock), 4},
	{"h_display", offsetof(display_mode, timing.h_display), 2},
	{"h_sync_start", offsetof(display_mode, timing.h_sync_start), 2},
	{"h_sync_end", offsetof(display_mode, timing.h_sync_end), 2},
	{"h_total", offsetof(display_mode, timing.h_total), 2},
	{"v_display", offsetof(display_mode, timing.v_display), 2},
	{"v_sync_start", offsetof(display_mode, timing.v_sync_start), 2},
	{"v_sync_end", offsetof(display_mode, timing.v_sync_end), 2},
	{"v_total", offsetof(display_mode, timing.v_total), 2},
	{"timing_flags", offsetof(display_mode, timing.flags), 4},
	{"space", offsetof(display_mode, space), 4},
	{"virtual_width", offsetof(display_mode, virtual_width), 2},
	{"virtual_height", offsetof(display_mode, virtual_height), 2},
	{"h_display_start", offsetof(display_mode, h_display_start), 2},
	{"v_display_start", offsetof(display_mode, v_display_start), 2},
	{"flags", offsetof(display_mode, flags), 4}
};

const ModeField*
FindField(const std::string& key)
{
	for (const ModeField& field : kModeFields) {
		if (key == field.name)
			return &field;
	}
	return nullptr;
}

uint32
MaxValue(const ModeField& field)
{
	return field.size == 2 ? 0xFFFF : 0xFFFFFFFF;
}

uint32
Read(const display_mode& mode, const ModeField& field)
{
	const char* base = reinterpret_cast<const char*>(&mode) + field.offset;
	if (field.size == 2) {
		uint16 value;
		memcpy(&value, base, sizeof(value));
		return value;
	}
	uint32 value;
	memcpy(&value, base, sizeof(value));
	return value;
}

void
WriteField(display_mode* mode, const ModeField& field, uint32 value)
{
	char* base = reinterpret_cast<char*>(mode) + field.offset;
	if (field.size == 2) {
		uint16 narrow = static_cast<uint16>(value);
		memcpy(base, &narrow, sizeof(narrow));
	} else
		memcpy(base, &value, sizeof(value));
}

// Hex strings are accepted because timing flags and mode flags read better that way in a
// hand-written profile; decimal strings are not, so that a quoted number is never a typo.
bool
ParseHex(const std::string& text, uint64* value)
{
	if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
		return false;
	uint64 result = 0;
	for (size_t i = 2; i < text.size(); i++) {
		char c = text[i];
		int digit;
		if (c >= '0' && c <= '9')
			digit = c - '0';
		else if (c >= 'a' && c <= 'f')
			digit = c - 'a' + 10;
		else if (c >= 'A' && c <= 'F')
			digit = c - 'A' + 10;
		else
			return false;
		result = result * 16 + digit;
		if (result > 0xFFFFFFFFull)
			result = 0x100000000ull;
	}
	*value = result;
	return true;
}

bool
ReadUnsigned(const nlohmann::json& value, uint64* result)
{
	if (value.is_number_unsigned()) {
		*result = value.get<uint64>();
		return true;
	}
	if (value.is_number_integer()) {
		int64 signedValue = value.get<int64>();
		*result = static_cast<uint64>(signedValue);
		return signedValue >= 0;
	}
	if (value.is_string())
		return ParseHex(value.get_ref<const std::string&>(), result);
	return false;
}

bool
UnsignedWithin(const nlohmann::json& value, uint32 max, uint32* result)
{
	uint64 number;
	if (!ReadUnsigned(value, &number) || number > max)
		return false;
	*result = static_cast<uint32>(number);
	return true;
}

}	// namespace

bool
UnsignedFromJson(const nlohmann::json& value, const std::string& what, uint32 max,
	uint32* result, std::string* error)
{
	if (UnsignedWithin(value, max, result))
		return true;
	uint64 number;
	if (!ReadUnsigned(value, &number))
		*error = what + " is not an unsigned integer";
	else
		*error = what + " is out of range (at most " + std::to_string(max) + ")";
	return false;
}

bool
ModeValueFromJson(const std::string& key, const nlohmann::json& value, uint32* result,
	std::string* error)
{
	const ModeField* field = FindField(key);
	if (field == nullptr) {
		*error = "unknown key \"" + key + "\"";
		return false;
	}
	// The key is quoted for the message only when there is one to give.
	if (UnsignedWithin(value, MaxValue(*field), result))
		return true;
	return UnsignedFromJson(value, "\"" + key + "\"", MaxValue(*field), result, error);
}

nlohmann::json
ModeToJson(const display_mode& mode)
{
	nlohmann::json json = nlohmann::json::object();
	for (const ModeField& field : kModeFields)
		json[std::string(field.name)] = Read(mode, field);
	return json;
}

bool
ModeFromJson(const nlohmann::json& json, display_mode* mode, std::string* error, bool partial)
{
	if (!json.is_object()) {
		*error = "a mode is not an object";
		return false;
	}
	display_mode result = *mode;
	uint32 given = 0;
	for (const auto& [key, value] : json.items()) {
		uint32 number;
		if (!ModeValueFromJson(key, value, &number, error))
			return false;
		const ModeField* field = FindField(key);
		WriteField(&result, *field, number);
		given |= 1u << (field - kModeFields);
	}
	if (!partial) {
		for (const ModeField& field : kModeFields) {
			if ((given & 1u << (&field - kModeFields)) == 0) {
				*error = "missing key \"" + std::string(field.name) + "\"";
				return false;
			}
		}
	}
	*mode = result;
	return true;
}

bool
SetModeField(display_mode* mode, const std::string& key, uint32 value)
{
	const ModeField* field = FindField(key);
	if (field == nullptr || value > MaxValue(*field))
		return false;
	WriteField(mode, *field, value);
	return true;
}

bool
GetModeField(const display_mode& mode, const std::string& key, uint32* value)
{
	const ModeField* field = FindField(key);
	if (field == nullptr)
		return false;
	*value = Read(mode, *field);
	return true;
}

}	// namespace BPrivate
