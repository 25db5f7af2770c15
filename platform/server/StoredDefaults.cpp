#include "StoredDefaults.h"

#include "SettingsFile.h"
#include "StoredDocument.h"
#include "support/InputFile.h"
#include "support/ModeJson.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace BPrivate {

namespace {

const char* const kWouldLose = "; saving would lose what it holds";


// The file's new text: the file as it is with one workspace's entry changed, every other
// part kept as it was read, whether it is understood here or not. A file that cannot be
// read or understood as a whole is never replaced, unless it holds nothing.
status_t
PutMode(const std::string& path, const std::optional<ScreenKeys>& keys, uint32 workspace,
	const display_mode& mode, std::string* text, StoredModes* defaults, std::string* why)
{
	StoredFile file = ReadStoredFile(path);
	if (file.keep != 0) {
		*why = path + ": " + file.fault + kWouldLose;
		return B_FROM_POSIX_ERROR(file.keep);
	}
	nlohmann::json document = file.document.is_null() ? NewStoredDocument(keys)
		: std::move(file.document);
	std::string fault;
	nlohmann::json* slots = StoreSlots(document, keys, &fault);
	if (slots == nullptr) {
		*why = path + ": " + fault + kWouldLose;
		return B_FROM_POSIX_ERROR(EBADMSG);
	}
	(*slots)[workspace] = ModeToJson(mode);
	*defaults = ReadSlots(*slots);
	*text = document.dump(1, '\t') + "\n";
	if (text->size() > kSettingsFileLimit) {
		*why = path + ": the file would be larger than " + std::to_string(kSettingsFileLimit)
			+ " bytes, which is more than it is read up to";
		return B_FROM_POSIX_ERROR(EFBIG);
	}
	return B_OK;
}


bool
CheckFolder(const std::string& folder, std::string* warning)
{
	std::error_code code;
	if (folder.empty())
		*warning = "the settings folder is an empty path";
	else if (std::filesystem::exists(folder, code) && !std::filesystem::is_directory(folder, code))
		*warning = "settings folder " + folder + " is not a folder";
	return warning->empty();
}

}	// namespace


bool
StoredDefaults::Load(const std::string& folder, std::string* warning,
	const std::optional<MonitorSet>& monitors, const std::optional<MonitorSet>& former)
{
	std::lock_guard<std::mutex> lock(fLock);
	warning->clear();
	if (!CheckFolder(folder, warning))
		return false;
	fFolder = folder;
	fKeys.reset();
	if (monitors) {
		fKeys = ScreenKeys{*monitors, former};
		std::sort(fKeys->monitors.begin(), fKeys->monitors.end());
		if (fKeys->former)
			std::sort(fKeys->former->begin(), fKeys->former->end());
	}
	fDefaults = StoredModes();
	const std::string path = SettingsFile(folder, _FileName()).Path();
	StoredFile file = ReadStoredFile(path);
	std::string fault = file.fault;
	EntryFaults faults;
	StoredModes defaults;
	if (fault.empty() && !file.document.is_null()
		&& ReadStoredModes(file.document, fKeys, &defaults, &fault, &faults))
		fDefaults = defaults;
	if (!fault.empty())
		*warning = "settings " + path + ": " + fault + "; the stored defaults are ignored";
	else if (faults.count > 0)
		*warning = "settings " + path + ": " + faults.Text();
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
// Load is kept.
status_t
StoredDefaults::Store(uint32 workspace, const display_mode& mode, std::string* why)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fFolder.empty())
		return B_NO_INIT;
	if (workspace >= kWorkspaceCount)
		return B_BAD_INDEX;
	std::string reason;
	std::string text;
	StoredModes defaults;
	SettingsFile file(fFolder, _FileName());
	status_t status = file.Lock(&reason);
	if (status == B_OK)
		status = PutMode(file.Path(), fKeys, workspace, mode, &text, &defaults, &reason);
	if (status == B_OK)
		status = file.Replace(text, &reason);
	if (status == B_OK)
		fDefaults = defaults;
	else if (why != nullptr)
		*why = reason;
	return status;
}


const char*
StoredDefaults::_FileName() const
{
	return fKeys ? kScreensFileName : kFileName;
}

}	// namespace BPrivate
