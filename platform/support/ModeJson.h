// The MODE object of the automation contract: display_mode <-> JSON.
#ifndef BIVISOR_SUPPORT_MODE_JSON_H
#define BIVISOR_SUPPORT_MODE_JSON_H

#include <Accelerant.h>
#include <SupportDefs.h>

#include <nlohmann/json.hpp>

#include <string>

namespace BPrivate {

nlohmann::json ModeToJson(const display_mode& mode);
// Accepts exactly the MODE keys (all of them unless `partial`), numbers as unsigned integers
// or hex strings ("0x60000000"), each within its field's width. On failure *mode is left as
// it was and the error names the offending key.
bool ModeFromJson(const nlohmann::json& json, display_mode* mode, std::string* error,
	bool partial = false);
// The field of a MODE key, for matches and overwrites; false for an unknown key (and, when
// setting, for a value wider than the field, which is then left as it was).
bool SetModeField(display_mode* mode, const std::string& key, uint32 value);
bool GetModeField(const display_mode& mode, const std::string& key, uint32* value);
// One value of a MODE key (an unsigned integer or a hex string) checked against the width of
// that key's field. The error names the key; an unknown key is an error too.
bool ModeValueFromJson(const std::string& key, const nlohmann::json& value, uint32* result,
	std::string* error);
// An unsigned integer or hex string of at most 32 bits, for values that are not MODE fields
// (flag masks); `what` names the value in the error.
bool UnsignedFromJson(const nlohmann::json& value, const std::string& what, uint32 max,
	uint32* result, std::string* error);

}	// namespace BPrivate

#endif
