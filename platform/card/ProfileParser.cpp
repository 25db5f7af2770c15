// Reading a card profile from JSON. Every key but "name" is optional and defaults to the
// built-in dual-head TV card; unknown keys are errors, so that a misspelt key never leaves a
// test running against a card it did not ask for. Nothing here throws: the JSON library's
// parse error is caught where it arises and turned into the one-line message.
#include "BuiltInProfiles.h"
#include "CardRules.h"
#include "ProfileJson.h"
#include "support/InputFile.h"
#include "support/ModeJson.h"
#include "support/StrictJson.h"

#include <filesystem>

namespace BPrivate {

namespace {

bool
ParseName(const nlohmann::json& top, std::string* name, std::string* error)
{
	auto found = top.find("name");
	if (found == top.end()) {
		*error = "\"name\" is missing";
		return false;
	}
	if (!found->is_string() || found->get<std::string>().empty()) {
		*error = "\"name\" is not a non-empty string";
		return false;
	}
	*name = found->get<std::string>();
	return true;
}

bool
ParseHead(const nlohmann::json& top, const char* key, bool canBeAbsent, HeadLimits* head,
	std::string* error)
{
	auto found = top.find(key);
	if (found == top.end())
		return true;
	if (!CheckObject(*found, Quoted(key), error))
		return false;
	bool ok = canBeAbsent
		? CheckKeys(*found, {"present", "max_pixel_clock_khz"}, error)
			&& ReadBool(*found, "present", &head->present, error)
		: CheckKeys(*found, {"max_pixel_clock_khz"}, error);
	ok = ok && ReadUnsigned(*found, "max_pixel_clock_khz", 0xFFFFFFFF,
		&head->maxPixelClockKHz, error);
	return ok || FailIn(Quoted(key), error);
}

bool
BadStandards(std::string* error)
{
	*error = "\"standards\" is not a list of \"PAL\" and \"NTSC\"";
	return false;
}

bool
ParseStandards(const nlohmann::json& tv, TvEncoder* encoder, std::string* error)
{
	auto found = tv.find("standards");
	if (found == tv.end())
		return true;
	if (!found->is_array())
		return BadStandards(error);
	encoder->pal = encoder->ntsc = false;
	for (const nlohmann::json& standard : *found) {
		if (standard == "PAL")
			encoder->pal = true;
		else if (standard == "NTSC")
			encoder->ntsc = true;
		else
			return BadStandards(error);
	}
	return true;
}

bool
ParseTvHeads(const nlohmann::json& tv, TvEncoder* encoder, std::string* error)
{
	auto found = tv.find("heads");
	if (found == tv.end())
		return true;
	if (*found == "both")
		encoder->heads = TvEncoder::kBoth;
	else if (*found == "primary")
		encoder->heads = TvEncoder::kPrimary;
	else if (*found == "secondary")
		encoder->heads = TvEncoder::kSecondary;
	else {
		*error = "\"heads\" must be \"both\", \"primary\" or \"secondary\"";
		return false;
	}
	return true;
}

bool
ParseTv(const nlohmann::json& top, TvEncoder* tv, std::string* error)
{
	auto found = top.find("tv");
	if (found == top.end())
		return true;
	if (!CheckObject(*found, "\"tv\"", error))
		return false;
	bool ok = CheckKeys(*found,
			{"present", "standards", "desktop", "video", "heads", "max_desktop"}, error)
		&& ReadBool(*found, "present", &tv->present, error)
		&& ParseStandards(*found, tv, error)
		&& ReadBool(*found, "desktop", &tv->desktop, error)
		&& ReadBool(*found, "video", &tv->video, error)
		&& ParseTvHeads(*found, tv, error)
		&& ReadSize(*found, "max_desktop", &tv->maxDesktopWidth, &tv->maxDesktopHeight,
			error);
	return ok || FailIn("\"tv\"", error);
}

bool
ParseMonitor(const nlohmann::json& value, MonitorLimits* monitor, std::string* error)
{
	return CheckObject(value, "the monitor", error)
		&& CheckKeys(value, {"max_h_khz", "max_v_hz", "max"}, error)
		&& ReadUnsigned(value, "max_h_khz", 0xFFFFFFFF, &monitor->maxHKHz, error)
		&& ReadUnsigned(value, "max_v_hz", 0xFFFFFFFF, &monitor->maxVHz, error)
		&& ReadSize(value, "max", &monitor->maxWidth, &monitor->maxHeight, error);
}

// A monitor entry starts from the default card's monitor, so it names only what differs.
bool
ParseMonitors(const nlohmann::json& top, std::vector<MonitorLimits>* monitors,
	std::string* error)
{
	auto found = top.find("monitors");
	if (found == top.end())
		return true;
	if (!found->is_array()) {
		*error = "\"monitors\" is not an array";
		return false;
	}
	MonitorLimits base = DualHeadTvLimits().monitors.front();
	std::vector<MonitorLimits> result(found->size(), base);
	for (size_t i = 0; i < found->size(); i++) {
		if (!ParseMonitor((*found)[i], &result[i], error))
			return FailIn("\"monitors\"[" + std::to_string(i) + "]", error);
	}
	*monitors = std::move(result);
	return true;
}

// The modes are read while the text is parsed, one element at a time, so that a list of
// 100,000 modes never stands as a JSON tree; the first bad one is kept for the walk over
// the rest of the profile to report when it reaches "modes", where it would have found it.
class ModeListReader {
public:
	StreamedArray Streamed()
	{
		return {"modes", [this](const nlohmann::json& element) { _Read(element); }};
	}

	bool Take(const nlohmann::json& value, std::vector<display_mode>* modes,
		std::string* error)
	{
		if (!value.is_array()) {
			*error = "\"modes\" is not an array";
			return false;
		}
		if (!fError.empty()) {
			*error = fError;
			return false;
		}
		*modes = std::move(fModes);
		return true;
	}

private:
	void _Read(const nlohmann::json& element)
	{
		if (!fError.empty())
			return;
		display_mode mode = {};
		if (ModeFromJson(element, &mode, &fError))
			fModes.push_back(mode);
		else
			FailIn("\"modes\"[" + std::to_string(fModes.size()) + "]", &fError);
	}

	std::vector<display_mode> fModes;
	std::string fError;
};

bool
ParseCurrent(const nlohmann::json& value, CardProfile* profile, std::string* error)
{
	if (value.is_object())
		return ModeFromJson(value, &profile->current, error) || FailIn("\"current\"", error);
	uint32 index;
	if (!UnsignedFromJson(value, "\"current\"", 0xFFFFFFFF, &index, error)) {
		*error = "\"current\" is neither a mode nor an index into \"modes\"";
		return false;
	}
	if (index >= profile->modes.size()) {
		*error = "\"current\" is index " + std::to_string(index) + ", but \"modes\" has "
			+ std::to_string(profile->modes.size()) + " entries";
		return false;
	}
	profile->current = profile->modes[index];
	return true;
}

bool
ParseLimits(const nlohmann::json& top, CardProfile* profile, std::string* error)
{
	return ParseName(top, &profile->name, error)
		&& ReadBool(top, "screen_valid", &profile->screenValid, error)
		&& ReadUnsigned(top, "memory_kb", 0xFFFFFFFF, &profile->memoryKB, error)
		&& ParseHead(top, "primary", false, &profile->primary, error)
		&& ParseHead(top, "secondary", true, &profile->secondary, error)
		&& ParseTv(top, &profile->tv, error)
		&& ParseMonitors(top, &profile->monitors, error);
}

// Without "modes" the card lists what its own limits accept; without "current" it starts in
// its usual start mode. Both follow the limits read above, so {"name": "x", "memory_kb": 4096}
// describes a whole, consistent small card.
bool
ParseLists(const nlohmann::json& top, ModeListReader& modes, CardProfile* profile,
	std::string* error)
{
	if (top.contains("modes")) {
		if (!modes.Take(top["modes"], &profile->modes, error))
			return false;
	} else
		profile->modes = CardOwnModeList(*profile);
	if (top.contains("current")) {
		std::string why;
		if (!ParseCurrent(top["current"], profile, error))
			return false;
		if (!CheckModeInForce(*profile, profile->current, &why)) {
			*error = "\"current\": " + why;
			return false;
		}
		return true;
	}
	profile->current = CardStartMode(*profile);
	return true;
}

bool
ParseProfile(const nlohmann::json& top, ModeListReader& modes, CardProfile* profile,
	std::string* error)
{
	if (!top.is_object()) {
		*error = "the profile is not a JSON object";
		return false;
	}
	return CheckKeys(top, {"name", "screen_valid", "memory_kb", "primary", "secondary", "tv",
			"monitors", "modes", "current", "answers", "faults"}, error)
		&& ParseLimits(top, profile, error)
		&& ParseLists(top, modes, profile, error)
		&& (!top.contains("answers") || ParseAnswers(top["answers"], &profile->answers, error))
		&& (!top.contains("faults") || ParseFaults(top["faults"], &profile->faults, error));
}

std::string
BuiltInList()
{
	std::string list;
	for (const std::string& name : BuiltInProfileNames())
		list += (list.empty() ? "" : ", ") + name;
	return list;
}

}	// namespace

bool
ParseCardProfile(const std::string& text, CardProfile* profile, std::string* error)
{
	nlohmann::json top;
	CardProfile result = DualHeadTvLimits();
	ModeListReader modes;
	StreamedArray streamed = modes.Streamed();
	if (!ParseStrictJson(text, &top, error, &streamed)
		|| !ParseProfile(top, modes, &result, error))
		return false;
	*profile = std::move(result);
	return true;
}

bool
LoadCardProfile(const std::string& nameOrPath, CardProfile* profile, std::string* error)
{
	if (GetBuiltInProfile(nameOrPath, profile))
		return true;
	std::string text;
	std::string why;
	if (!ReadInputFile(nameOrPath, kProfileFileLimit, &text, &why)) {
		std::error_code code;
		*error = "cannot read card profile " + nameOrPath + ": " + why;
		if (!std::filesystem::exists(nameOrPath, code))
			*error += "; it is no built-in profile either (" + BuiltInList() + ")";
		return false;
	}
	if (!ParseCardProfile(text, profile, &why)) {
		*error = "card profile " + nameOrPath + ": " + why;
		return false;
	}
	return true;
}

}	// namespace BPrivate
