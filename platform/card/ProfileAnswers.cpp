// The parts of a profile that make the card say what a test wants: answers and faults.
#include "ProfileJson.h"

#include "support/ModeJson.h"

#include <limits>

namespace BPrivate {

namespace {

// Key and number pairs in the order the JSON object yields them; a list suffices because they are
// gone through, not looked up, here.
typedef std::vector<std::pair<std::string, uint32>> FieldValues;

bool
ReadFields(const nlohmann::json& object, FieldValues* values, std::string* error)
{
	for (const auto& [key, value] : object.items()) {
		uint32 number;
		if (!ModeValueFromJson(key, value, &number, error))
			return false;
		values->emplace_back(key, number);
	}
	return true;
}

bool
ReadMask(const nlohmann::json& value, const std::string& key, std::optional<uint32>* mask,
	std::string* error)
{
	uint32 number;
	if (!UnsignedFromJson(value, Quoted(key), 0xFFFFFFFF, &number, error))
		return false;
	*mask = number;
	return true;
}

bool
ReadMatch(const nlohmann::json& match, ProfileAnswer* answer, std::string* error)
{
	if (!CheckObject(match, "\"match\"", error))
		return false;
	for (const auto& [key, value] : match.items()) {
		bool ok;
		if (key == "flags_all")
			ok = ReadMask(value, key, &answer->flagsAll, error);
		else if (key == "flags_none")
			ok = ReadMask(value, key, &answer->flagsNone, error);
		else {
			uint32 number;
			ok = ModeValueFromJson(key, value, &number, error);
			if (ok)
				answer->match.emplace_back(key, number);
		}
		if (!ok)
			return FailIn("\"match\"", error);
	}
	return true;
}

bool
ReadStatus(const nlohmann::json& value, std::optional<status_t>* status, std::string* error)
{
	bool fits = value.is_number_integer()
		&& (value.is_number_unsigned()
			? value.get<uint64>() <= uint64(std::numeric_limits<int32>::max())
			: value.get<int64>() >= std::numeric_limits<int32>::min());
	if (!fits) {
		*error = "\"status\" is not a 32-bit integer";
		return false;
	}
	*status = static_cast<status_t>(value.get<int64>());
	return true;
}

bool
ParseAnswer(const nlohmann::json& value, ProfileAnswer* answer, std::string* error)
{
	if (!CheckObject(value, "the answer", error)
		|| !CheckKeys(value, {"match", "status", "flags_set", "flags_clear", "fields"}, error))
		return false;
	if (value.contains("match") && !ReadMatch(value["match"], answer, error))
		return false;
	if (value.contains("status") && !ReadStatus(value["status"], &answer->status, error))
		return false;
	if (!ReadUnsigned(value, "flags_set", 0xFFFFFFFF, &answer->flagsSet, error)
		|| !ReadUnsigned(value, "flags_clear", 0xFFFFFFFF, &answer->flagsClear, error))
		return false;
	if (!value.contains("fields"))
		return true;
	const nlohmann::json& fields = value["fields"];
	if (!CheckObject(fields, "\"fields\"", error))
		return false;
	return ReadFields(fields, &answer->fields, error) || FailIn("\"fields\"", error);
}

bool
ReadChoice(const nlohmann::json& faults, const char* key,
	std::initializer_list<const char*> choices, int* index, std::string* error)
{
	auto found = faults.find(key);
	if (found == faults.end())
		return true;
	std::string expected;
	int i = 1;
	for (const char* choice : choices) {
		if (found->is_string() && found->get<std::string>() == choice) {
			*index = i;
			return true;
		}
		expected += (expected.empty() ? "" : " or ") + Quoted(choice);
		i++;
	}
	*error = Quoted(key) + " must be " + expected;
	return false;
}

}	// namespace

bool
ParseAnswers(const nlohmann::json& value, std::vector<ProfileAnswer>* answers,
	std::string* error)
{
	if (!value.is_array()) {
		*error = "\"answers\" is not an array";
		return false;
	}
	std::vector<ProfileAnswer> result;
	for (size_t i = 0; i < value.size(); i++) {
		ProfileAnswer answer;
		if (!ParseAnswer(value[i], &answer, error))
			return FailIn("\"answers\"[" + std::to_string(i) + "]", error);
		result.push_back(std::move(answer));
	}
	*answers = std::move(result);
	return true;
}

bool
ParseFaults(const nlohmann::json& value, CardFaults* faults, std::string* error)
{
	if (!CheckObject(value, "\"faults\"", error))
		return false;
	if (!CheckKeys(value, {"get_mode_list", "get_mode", "set_mode"}, error))
		return FailIn("\"faults\"", error);
	int modeList = 0, getMode = 0, setMode = 0;
	if (!ReadChoice(value, "get_mode_list", {"error", "empty"}, &modeList, error)
		|| !ReadChoice(value, "get_mode", {"error"}, &getMode, error)
		|| !ReadChoice(value, "set_mode", {"refuse"}, &setMode, error))
		return FailIn("\"faults\"", error);
	faults->modeList = modeList == 1 ? CardFaults::kError
		: modeList == 2 ? CardFaults::kEmpty : CardFaults::kNone;
	faults->getModeError = getMode == 1;
	faults->setModeRefuse = setMode == 1;
	return true;
}

}	// namespace BPrivate
