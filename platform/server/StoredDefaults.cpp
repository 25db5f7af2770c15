/*
 * Keeps one set of workspace modes in memory and moves it to and from JSON files. Load chooses the
 * folder and the monitor set, and has to succeed before Store, which works on the same two. Both
 * read through _ReadFile, which checks syntax and version, and then through the workspace or
 * screen parsers, which fill local values that reach fDefaults only on success. Store then changes
 * one entry, serializes the whole file and replaces it.
 */
#include "StoredDefaults.h"

#include "SettingsFile.h"
#include "support/ModeJson.h"
#include "support/InputFile.h"
#include "support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include <sys/stat.h>

namespace BPrivate {

namespace {

// Written to both files and required on reading: a file with another version counts as not
// understood.
constexpr int kFileVersion = 1;

typedef std::array<std::optional<display_mode>, StoredDefaults::kWorkspaceCount> Defaults;
typedef std::vector<std::pair<MonitorSet, Defaults>> Screens;


// Returns false so that a caller can set the reason and leave in one statement.
bool
_Fail(std::string* error, const std::string& why)
{
	*error = why;
	return false;
}


bool
_ParseWorkspaces(const nlohmann::json& json, Defaults* defaults, std::string* error)
{
	auto workspaces = json.find("workspaces");
	// The exact size is required because the loop below indexes the list by workspace.
	if (workspaces == json.end() || !workspaces->is_array()
		|| workspaces->size() != defaults->size()) {
		return _Fail(error, "\"workspaces\" is not a list of " + std::to_string(defaults->size())
			+ " entries");
	}
	for (size_t i = 0; i < defaults->size(); i++) {
		const nlohmann::json& entry = (*workspaces)[i];
		// A null keeps its place in the list and leaves that workspace without a default.
		if (entry.is_null())
			continue;
		display_mode mode = {};
		// The longer message is built from *error before _Fail overwrites it, so reasons nest from
		// the outside in, as in "screens"[1]: "workspaces"[0]: and then the mode's own reason.
		if (!ModeFromJson(entry, &mode, error))
			return _Fail(error, "\"workspaces\"[" + std::to_string(i) + "]: " + *error);
		(*defaults)[i] = mode;
	}
	return true;
}


bool
_ParseMonitor(const nlohmann::json& json, MonitorIdentity* monitor)
{
	// Four members, with all four names present, leaves no room for an unknown one. The ranges are
	// checked before the narrowing below, which would turn a product of 65536 into 0.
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
_ParseScreen(const nlohmann::json& json, std::pair<MonitorSet, Defaults>* screen,
	std::string* error)
{
	// A value that is not an object is given the end iterator, so it fails like one without the
	// list.
	auto monitors = json.is_object() ? json.find("monitors") : json.end();
	if (monitors == json.end() || !monitors->is_array())
		return _Fail(error, "\"monitors\" is not a list");
	for (const nlohmann::json& entry : *monitors) {
		MonitorIdentity monitor;
		if (!_ParseMonitor(entry, &monitor)) {
			return _Fail(error, "a monitor is not {\"output\", \"maker\", \"product\", "
				"\"serial\"}");
		}
		screen->first.push_back(monitor);
	}
	// _DefaultsOf compares the lists element by element, so both sides must be sorted; Load sorts
	// the set it is given.
	std::sort(screen->first.begin(), screen->first.end());
	return _ParseWorkspaces(json, &screen->second, error);
}


bool
_ParseScreens(const nlohmann::json& json, Screens* screens, std::string* error)
{
	auto list = json.find("screens");
	if (list == json.end() || !list->is_array())
		return _Fail(error, "\"screens\" is not a list");
	// One faulty screen fails the whole file, even when it belongs to other monitors than the ones
	// in use.
	for (size_t i = 0; i < list->size(); i++) {
		std::pair<MonitorSet, Defaults> screen;
		if (!_ParseScreen((*list)[i], &screen, error))
			return _Fail(error, "\"screens\"[" + std::to_string(i) + "]: " + *error);
		screens->push_back(std::move(screen));
	}
	return true;
}


// A missing file holds nothing and is no fault: the JSON is then null. Any file that cannot
// be read or understood gives its reason, whatever it is: a folder in its place, a read
// error, bad contents.
bool
_ReadFile(const std::string& path, nlohmann::json* json, std::string* why)
{
	struct stat info;
	*json = nlohmann::json();
	// lstat looks at a link itself, so a dangling link does not pass for a missing file. Errors
	// other than ENOENT go on to the read, which supplies the reason.
	if (lstat(path.c_str(), &info) != 0 && errno == ENOENT)
		return true;
	std::string text;
	if (!ReadInputFile(path, kSettingsFileLimit, &text, why) || !ParseStrictJson(text, json, why))
		return false;
	// The object and end tests come first in the condition below, so the iterator is dereferenced
	// only when it points at a member.
	auto version = json->is_object() ? json->find("version") : json->end();
	if (!json->is_object() || version == json->end() || *version != kFileVersion)
		return _Fail(why, "not a version 1 settings object");
	return true;
}


bool
_ReadScreens(const std::string& path, Screens* screens, std::string* why)
{
	nlohmann::json json;
	// Null can only mean a missing file here, since _ReadFile refuses a file that holds a bare
	// null. The screens then stay empty and the read succeeds.
	return _ReadFile(path, &json, why) && (json.is_null() || _ParseScreens(json, screens, why));
}


bool
_ReadDefaults(const std::string& path, Defaults* defaults, std::string* why)
{
	nlohmann::json json;
	return _ReadFile(path, &json, why)
		&& (json.is_null() || _ParseWorkspaces(json, defaults, why));
}


nlohmann::json
_WorkspacesJson(const Defaults& defaults)
{
	nlohmann::json workspaces = nlohmann::json::array();
	// Unset workspaces are written as null to keep the positions: a default for workspace 2 alone
	// gives [null, null, MODE, null].
	for (const auto& mode : defaults)
		workspaces.push_back(mode ? ModeToJson(*mode) : nlohmann::json());
	return workspaces;
}


std::string
_SerializeScreens(const Screens& screens)
{
	nlohmann::json list = nlohmann::json::array();
	for (const auto& [monitors, defaults] : screens) {
		nlohmann::json identities = nlohmann::json::array();
		for (const MonitorIdentity& monitor : monitors) {
			identities.push_back({{"output", monitor.output}, {"maker", monitor.maker},
				{"product", monitor.product}, {"serial", monitor.serial}});
		}
		list.push_back({{"monitors", identities}, {"workspaces", _WorkspacesJson(defaults)}});
	}
	nlohmann::json json = {{"version", kFileVersion}, {"screens", list}};
	return json.dump(1, '\t') + "\n";
}


std::string
_SerializeDefaults(const Defaults& defaults)
{
	nlohmann::json json = {{"version", kFileVersion}, {"workspaces", _WorkspacesJson(defaults)}};
	return json.dump(1, '\t') + "\n";
}


// The result points into *screens, so adding a screen can invalidate it. When a set is listed
// twice, the first entry counts.
Defaults*
_DefaultsOf(Screens* screens, const MonitorSet& monitors)
{
	for (auto& [known, defaults] : *screens) {
		if (known == monitors)
			return &defaults;
	}
	return nullptr;
}


bool
_CheckFolder(const std::string& folder, std::string* warning)
{
	if (folder.empty())
		return _Fail(warning, "the settings folder is an empty path");
	std::error_code code;
	// A folder that does not exist passes, as does one whose existence cannot be determined; the
	// later file operations report such errors.
	if (std::filesystem::exists(folder, code) && !std::filesystem::is_directory(folder, code))
		return _Fail(warning, "settings folder " + folder + " is not a folder");
	return true;
}

}	// namespace


bool
StoredDefaults::Load(const std::string& folder, std::string* warning,
	const std::optional<MonitorSet>& monitors)
{
	std::lock_guard<std::mutex> lock(fLock);
	warning->clear();
	if (!_CheckFolder(folder, warning))
		return false;
	// Set before the file is read, so that Store can work even when the read fails. A refused
	// folder returns above and leaves the earlier state as it was.
	fFolder = folder;
	fMonitors = monitors;
	if (fMonitors)
		std::sort(fMonitors->begin(), fMonitors->end());
	// Defaults of an earlier Load must not survive when this file is missing, unreadable or has no
	// entry for the monitors.
	fDefaults = Defaults();
	const std::string path = SettingsFile(folder, _FileName()).Path();
	std::string why;
	Screens screens;
	// A parser can fail after filling some entries, so it works on locals and a partial result is
	// dropped.
	Defaults defaults;
	bool read = fMonitors ? _ReadScreens(path, &screens, &why)
		: _ReadDefaults(path, &defaults, &why);
	if (!read)
		*warning = "settings " + path + ": " + why + "; the stored defaults are ignored";
	else if (!fMonitors)
		fDefaults = defaults;
	else if (const Defaults* stored = _DefaultsOf(&screens, *fMonitors))
		fDefaults = *stored;
	return true;
}


std::optional<display_mode>
StoredDefaults::Default(uint32 workspace) const
{
	std::lock_guard<std::mutex> lock(fLock);
	if (workspace >= kWorkspaceCount)
		return std::nullopt;
	return fDefaults[workspace];
}


// The file is read again under the folder's lock, so that what another platform stored since
// Load is kept. A file that cannot be understood holds nothing to keep, and is replaced.
status_t
StoredDefaults::Store(uint32 workspace, const display_mode& mode, std::string* why)
{
	std::lock_guard<std::mutex> lock(fLock);
	// An empty folder means that no Load has succeeded, since _CheckFolder refuses an empty path.
	if (fFolder.empty())
		return B_NO_INIT;
	if (workspace >= kWorkspaceCount)
		return B_BAD_INDEX;
	std::string reason;
	// Holds the file lock until Store returns, so no other writer can come between the read and
	// the replacement.
	SettingsFile file(fFolder, _FileName());
	status_t status = file.Lock(&reason);
	Defaults defaults;
	Screens screens;
	std::string unread;
	if (status == B_OK && !fMonitors) {
		// Parsing may have stopped halfway, so the entries read so far are cleared too. The reason
		// in `unread` is not passed on.
		if (!_ReadDefaults(file.Path(), &defaults, &unread))
			defaults = Defaults();
		defaults[workspace] = mode;
		status = file.Replace(_SerializeDefaults(defaults), &reason);
	} else if (status == B_OK) {
		if (!_ReadScreens(file.Path(), &screens, &unread))
			screens.clear();
		// The entry is looked up afresh after the push_back, which may have moved the list.
		if (_DefaultsOf(&screens, *fMonitors) == nullptr)
			screens.push_back({*fMonitors, Defaults()});
		defaults = *_DefaultsOf(&screens, *fMonitors);
		defaults[workspace] = mode;
		*_DefaultsOf(&screens, *fMonitors) = defaults;
		status = file.Replace(_SerializeScreens(screens), &reason);
	}
	// All the workspaces are taken over, so defaults that another platform stored meanwhile show
	// up here as well.
	if (status == B_OK)
		fDefaults = defaults;
	else if (why != nullptr)
		*why = reason;
	return status;
}


// Reads fMonitors, so the caller must hold fLock.
const char*
StoredDefaults::_FileName() const
{
	return fMonitors ? kScreensFileName : kFileName;
}

}	// namespace BPrivate
