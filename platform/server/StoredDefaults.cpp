#include "StoredDefaults.h"

#include "card/ModeJson.h"
#include "support/StrictJson.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

namespace {

constexpr int kFileVersion = 1;

bool
_ReadText(const std::string& path, std::string* text)
{
	std::ifstream file(path, std::ios::binary);
	std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	if (!file.is_open() || file.bad())
		return false;
	*text = std::move(contents);
	return true;
}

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
_WriteAll(int fd, const std::string& text)
{
	size_t written = 0;
	while (written < text.size()) {
		ssize_t result = write(fd, text.data() + written, text.size() - written);
		if (result < 0 && errno == EINTR)
			continue;
		if (result <= 0)
			return false;
		written += result;
	}
	return true;
}

void
_SyncFolder(const std::string& folder)
{
	int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
	if (fd < 0)
		return;
	fsync(fd);
	close(fd);
}

// The temporary file has a name of its own (mkstemp), so two platforms sharing a folder never
// write into each other's; one left behind by a crash is never read, since Load reads only
// the real file. Once the rename is done the new contents are the file, so a failure to
// flush the folder afterwards (which only risks losing the rename to a crash) is not
// reported as a failed store.
bool
_ReplaceAtomically(const std::string& folder, const std::string& path, const std::string& text)
{
	std::error_code code;
	std::filesystem::create_directories(folder, code);
	std::string temporary = path + ".tmp-XXXXXX";
	int fd = mkstemp(temporary.data());
	if (fd < 0)
		return false;
	bool written = fchmod(fd, 0644) == 0 && _WriteAll(fd, text) && fsync(fd) == 0;
	written = close(fd) == 0 && written;
	if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
		unlink(temporary.c_str());
		return false;
	}
	_SyncFolder(folder);
	return true;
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
	std::error_code code;
	if (!std::filesystem::exists(_Path(), code))
		return true;
	std::string text;
	nlohmann::json json;
	Defaults defaults;
	std::string why;
	if (!_ReadText(_Path(), &text))
		why = "cannot be read";
	else if (ParseStrictJson(text, &json, &why) && _ParseDefaults(json, &defaults, &why))
		fDefaults = defaults;
	if (!why.empty())
		*warning = "settings " + _Path() + ": " + why + "; the stored defaults are ignored";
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

status_t
StoredDefaults::Store(uint32 workspace, const display_mode& mode)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fFolder.empty())
		return B_NO_INIT;
	if (workspace >= kWorkspaceCount)
		return B_BAD_INDEX;
	Defaults defaults = fDefaults;
	defaults[workspace] = mode;
	if (!_ReplaceAtomically(fFolder, _Path(), _Serialize(defaults)))
		return B_ERROR;
	fDefaults = defaults;
	return B_OK;
}

std::string
StoredDefaults::_Path() const
{
	return (std::filesystem::path(fFolder) / kFileName).string();
}

}	// namespace BPrivate
