#include "StoredDocument.h"

#include "support/InputFile.h"
#include "support/ModeJson.h"
#include "support/StrictJson.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include <sys/stat.h>

namespace BPrivate {

namespace {

constexpr int kFileVersion = 1;


bool
Fail(std::string* error, const std::string& why)
{
	*error = why;
	return false;
}


bool
HoldsNothing(const std::string& text)
{
	return std::all_of(text.begin(), text.end(),
		[](char c) { return isspace(static_cast<unsigned char>(c)) != 0; });
}


// A file of a later version is told apart from one that is no settings file at all, since
// a newer program wrote it and a store must leave it to that program.
int
VersionFault(const nlohmann::json& json, std::string* fault)
{
	auto version = json.is_object() ? json.find("version") : json.end();
	if (version != json.end() && *version == kFileVersion)
		return 0;
	*fault = "not a version 1 settings object";
	bool later = version != json.end() && version->is_number_integer()
		&& version->get<int64_t>() > kFileVersion;
	return later ? ENOTSUP : EBADMSG;
}


const nlohmann::json*
WorkspaceList(const nlohmann::json& holder, std::string* fault)
{
	auto workspaces = holder.is_object() ? holder.find("workspaces") : holder.end();
	if (workspaces == holder.end() || !workspaces->is_array()
		|| workspaces->size() != kStoredWorkspaceCount) {
		*fault = "\"workspaces\" is not a list of "
			+ std::to_string(kStoredWorkspaceCount) + " entries";
		return nullptr;
	}
	return &*workspaces;
}


// An entry that is not a mode is left out of the defaults, and kept in the file.
StoredModes
ReadModes(const nlohmann::json& workspaces, const std::string& place, EntryFaults* faults)
{
	StoredModes defaults;
	for (size_t i = 0; i < defaults.size(); i++) {
		display_mode mode = {};
		std::string error;
		if (workspaces[i].is_null())
			continue;
		if (ModeFromJson(workspaces[i], &mode, &error))
			defaults[i] = mode;
		else
			faults->Add(place + "\"workspaces\"[" + std::to_string(i) + "]: " + error);
	}
	return defaults;
}


bool
ReadMonitor(const nlohmann::json& json, MonitorIdentity* monitor)
{
	if (!json.is_object() || json.size() != 4 || !json.contains("output")
		|| !json["output"].is_string() || !json.contains("maker") || !json["maker"].is_string()
		|| !json.contains("product") || !json["product"].is_number_unsigned()
		|| !json.contains("serial") || !json["serial"].is_number_unsigned()
		|| json["product"].get<uint64_t>() > 0xffff
		|| json["serial"].get<uint64_t>() > 0xffffffffu)
		return false;
	monitor->output = json["output"].get<std::string>();
	monitor->maker = json["maker"].get<std::string>();
	monitor->product = json["product"].get<uint16>();
	monitor->serial = json["serial"].get<uint32>();
	return true;
}


bool
ReadMonitors(const nlohmann::json& screen, MonitorSet* set, std::string* fault)
{
	auto monitors = screen.is_object() ? screen.find("monitors") : screen.end();
	if (monitors == screen.end() || !monitors->is_array())
		return Fail(fault, "\"monitors\" is not a list");
	for (const nlohmann::json& entry : *monitors) {
		MonitorIdentity monitor;
		if (!ReadMonitor(entry, &monitor))
			return Fail(fault, "a monitor is not {\"output\", \"maker\", \"product\", \"serial\"}");
		set->push_back(monitor);
	}
	std::sort(set->begin(), set->end());
	return true;
}


nlohmann::json
MonitorsJson(const MonitorSet& monitors)
{
	nlohmann::json identities = nlohmann::json::array();
	for (const MonitorIdentity& monitor : monitors) {
		identities.push_back({{"output", monitor.output}, {"maker", monitor.maker},
			{"product", monitor.product}, {"serial", monitor.serial}});
	}
	return identities;
}


std::string
ScreenPlace(size_t index)
{
	return "\"screens\"[" + std::to_string(index) + "]: ";
}


bool
IsScreenList(const nlohmann::json& document, std::string* fault)
{
	auto list = document.find("screens");
	return (list != document.end() && list->is_array())
		|| Fail(fault, "\"screens\" is not a list");
}


// Every entry is read, so that a fault in another desk's entry is told too; the first entry
// of these monitors holds their defaults, else the first of the same monitors as they were
// known before.
bool
ReadScreens(const nlohmann::json& document, const ScreenKeys& keys, StoredModes* defaults,
	std::string* fault, EntryFaults* faults)
{
	if (!IsScreenList(document, fault))
		return false;
	const nlohmann::json& screens = document["screens"];
	bool found = false;
	std::optional<StoredModes> former;
	for (size_t i = 0; i < screens.size(); i++) {
		MonitorSet set;
		std::string why;
		const nlohmann::json* workspaces = nullptr;
		if (!ReadMonitors(screens[i], &set, &why)
			|| (workspaces = WorkspaceList(screens[i], &why)) == nullptr) {
			faults->Add(ScreenPlace(i) + why);
			continue;
		}
		StoredModes screen = ReadModes(*workspaces, ScreenPlace(i), faults);
		if (!found && set == keys.monitors) {
			*defaults = screen;
			found = true;
		}
		if (!former && keys.former && set == *keys.former)
			former = screen;
	}
	if (!found && former)
		*defaults = *former;
	return true;
}


// The entry of the same monitors as they were known before, which a new entry starts from.
const nlohmann::json*
FormerSlots(const nlohmann::json& screens, const std::optional<MonitorSet>& former)
{
	for (size_t i = 0; former && i < screens.size(); i++) {
		MonitorSet set;
		std::string why;
		if (ReadMonitors(screens[i], &set, &why) && set == *former
			&& WorkspaceList(screens[i], &why) != nullptr)
			return &screens[i]["workspaces"];
	}
	return nullptr;
}

}	// namespace


void
EntryFaults::Add(const std::string& fault)
{
	if (count++ == 0)
		first = fault;
}


std::string
EntryFaults::Text() const
{
	if (count == 1)
		return first + "; that entry is ignored and left in the file as it is";
	size_t more = count - 1;
	return first + ", and " + std::to_string(more) + (more == 1 ? " more entry" :
		" more entries") + "; those entries are ignored and left in the file as they are";
}


// A missing file, or a dangling link in its place, holds nothing and is no fault.
StoredFile
ReadStoredFile(const std::string& path)
{
	StoredFile file;
	struct stat info;
	if (lstat(path.c_str(), &info) != 0 && errno == ENOENT)
		return file;
	std::string text;
	int error = 0;
	if (!ReadInputFile(path, kSettingsFileLimit, &text, &file.fault, &error))
		file.keep = error == ENOENT ? 0 : error;
	else if (!ParseStrictJson(text, &file.document, &file.fault))
		file.keep = HoldsNothing(text) ? 0 : EBADMSG;
	else
		file.keep = VersionFault(file.document, &file.fault);
	if (!file.fault.empty())
		file.document = nlohmann::json();
	return file;
}


bool
ReadStoredModes(const nlohmann::json& document, const std::optional<ScreenKeys>& keys,
	StoredModes* defaults, std::string* fault, EntryFaults* faults)
{
	if (keys)
		return ReadScreens(document, *keys, defaults, fault, faults);
	const nlohmann::json* workspaces = WorkspaceList(document, fault);
	if (workspaces != nullptr)
		*defaults = ReadModes(*workspaces, "", faults);
	return workspaces != nullptr;
}


nlohmann::json
NewStoredDocument(const std::optional<ScreenKeys>& keys)
{
	nlohmann::json document = {{"version", kFileVersion}};
	if (keys)
		document["screens"] = nlohmann::json::array();
	else
		document["workspaces"] = nlohmann::json(kStoredWorkspaceCount, nullptr);
	return document;
}


nlohmann::json*
StoreSlots(nlohmann::json& document, const std::optional<ScreenKeys>& keys, std::string* fault)
{
	if (!keys)
		return WorkspaceList(document, fault) != nullptr ? &document["workspaces"] : nullptr;
	if (!IsScreenList(document, fault))
		return nullptr;
	nlohmann::json& screens = document["screens"];
	for (size_t i = 0; i < screens.size(); i++) {
		MonitorSet set;
		std::string why;
		if (!ReadMonitors(screens[i], &set, &why) || set != keys->monitors)
			continue;
		if (WorkspaceList(screens[i], &why) == nullptr) {
			*fault = ScreenPlace(i) + why;
			return nullptr;
		}
		return &screens[i]["workspaces"];
	}
	const nlohmann::json* former = FormerSlots(screens, keys->former);
	screens.push_back({{"monitors", MonitorsJson(keys->monitors)}, {"workspaces", former != nullptr
		? *former : nlohmann::json(kStoredWorkspaceCount, nullptr)}});
	return &screens.back()["workspaces"];
}


StoredModes
ReadSlots(const nlohmann::json& slots)
{
	EntryFaults ignored;
	return ReadModes(slots, "", &ignored);
}

}	// namespace BPrivate
