#include "StoredDefaults.h"

#include "SettingsFile.h"
#include "support/ModeJson.h"
#include "support/InputFile.h"
#include "support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

namespace {

constexpr int kFileVersion = 1;

template<typename Defaults>
bool
_ParseDefaults(const nlohmann::json& json, Defaults* defaults, std::string* error)
{
	auto version = json.is_object() ? json.find("version") : json.end();
	if (!json.is_object() || version == json.end() || *version != kFileVersion) {
		*error = "not a version 1 settings object";
		return false;
	}
	auto workspaces = json.find("workspaces");
	if (workspaces == json.end() || !workspaces->is_array()
		|| workspaces->size() != defaults->size()) {
		*error = "\"workspaces\" is not a list of " + std::to_string(defaults->size())
			+ " entries";
		return false;
	}
	for (size_t i = 0; i < defaults->size(); i++) {
		const nlohmann::json& entry = (*workspaces)[i];
		if (entry.is_null())
			continue;
		display_mode mode = {};
		if (!ModeFromJson(entry, &mode, error)) {
			*error = "\"workspaces\"[" + std::to_string(i) + "]: " + *error;
			return false;
		}
		(*defaults)[i] = mode;
	}
	return true;
}

// A missing file holds no defaults and is no fault. Any file that cannot be read or understood
// gives its reason, whatever it is: a folder in its place, a read error, bad contents.
template<typename Defaults>
bool
_ReadDefaults(const std::string& path, Defaults* defaults, std::string* why)
{
	struct stat info;
	if (lstat(path.c_str(), &info) != 0 && errno == ENOENT)
		return true;
	std::string text;
	nlohmann::json json;
	if (!ReadInputFile(path, kSettingsFileLimit, &text, why))
		return false;
	return ParseStrictJson(text, &json, why) && _ParseDefaults(json, defaults, why);
}


template<typename Defaults>
std::string
_Serialize(const Defaults& defaults)
{
	nlohmann::json workspaces = nlohmann::json::array();
	for (const auto& mode : defaults)
		workspaces.push_back(mode ? ModeToJson(*mode) : nlohmann::json());
	nlohmann::json json = {{"version", kFileVersion}, {"workspaces", workspaces}};
	return json.dump(1, '\t') + "\n";
}

bool
_CheckFolder(const std::string& folder, std::string* warning)
{
	if (folder.empty()) {
		*warning = "the settings folder is an empty path";
		return false;
	}
	std::error_code code;
	if (!std::filesystem::exists(folder, code))
		return true;
	if (!std::filesystem::is_directory(folder, code)) {
		*warning = "settings folder " + folder + " is not a folder";
		return false;
	}
	if (access(folder.c_str(), W_OK | X_OK) != 0) {
		*warning = "settings folder " + folder + " cannot be written";
		return false;
	}
	return true;
}

}	// namespace

bool
StoredDefaults::Load(const std::string& folder, std::string* warning)
{
	std::lock_guard<std::mutex> lock(fLock);
	warning->clear();
	if (!_CheckFolder(folder, warning))
		return false;
	fFolder = folder;
	fDefaults = Defaults();
	const std::string path = SettingsFile(folder, kFileName).Path();
	Defaults defaults;
	std::string why;
	if (_ReadDefaults(path, &defaults, &why))
		fDefaults = defaults;
	else
		*warning = "settings " + path + ": " + why + "; the stored defaults are ignored";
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
StoredDefaults::Store(uint32 workspace, const display_mode& mode)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fFolder.empty())
		return B_NO_INIT;
	if (workspace >= kWorkspaceCount)
		return B_BAD_INDEX;
	SettingsFile file(fFolder, kFileName);
	status_t status = file.Lock();
	if (status != B_OK)
		return status;
	Defaults defaults;
	std::string why;
	if (!_ReadDefaults(file.Path(), &defaults, &why))
		defaults = Defaults();
	defaults[workspace] = mode;
	status = file.Replace(_Serialize(defaults));
	if (status == B_OK)
		fDefaults = defaults;
	return status;
}

}	// namespace BPrivate
