// The workspaces' default modes as the platform stores them in its settings folder, kept
// apart for each card: the simulated card's in "workspaces.json" ({"version": 1,
// "workspaces": [MODE or null, x4]}), a real screen's in "screens.json" ({"version": 1,
// "screens": [{"monitors": [MONITOR, ...], "workspaces": [MODE or null, x4]}, ...]}), one entry
// for each set of monitors, so that a default saved at one desk is never put on another's
// monitors. A MONITOR is {"output", "maker", "product", "serial"}, with "model" and
// "serial_number" where a compositor told them, sorted by output.
//
// Store changes the file through SettingsFile: under the folder's lock, on top of the file
// as it is then, replaced whole and atomically, so that neither a crash nor another platform
// storing into the same folder loses a default. A store changes one workspace's entry and
// writes every other part of the file back as it was read, understood here or not: an entry
// that is not a mode, a screen entry whose monitors cannot be read, keys of a later version.
// Load reports such entries in its warning and leaves them out. A file that cannot be read
// or understood as a whole (a read error, bad JSON, another version, more than the 1 MiB it
// is read up to) is reported by Load and ignored, and a store refuses to replace it, saying
// why; only one that holds nothing (empty, a FIFO in its place) is replaced. A folder that
// cannot be written is no fault until a Store fails in it.
//
// Every member takes the object's lock, so any thread may call any member.
#ifndef BIVISOR_SERVER_STORED_DEFAULTS_H
#define BIVISOR_SERVER_STORED_DEFAULTS_H

#include "StoredDocument.h"
#include "card/MonitorIdentity.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <array>
#include <mutex>
#include <optional>
#include <string>

namespace BPrivate {

class StoredDefaults {
public:
	static constexpr uint32 kWorkspaceCount = kStoredWorkspaceCount;
	static constexpr const char* kFileName = "workspaces.json";
	static constexpr const char* kScreensFileName = "screens.json";

	// Reads the defaults stored in `folder`, which need not exist yet (Store creates it): the
	// simulated card's without `monitors`, else those of the real screen with exactly these
	// monitors, or failing that with the `former` ones, the same monitors as the card knew
	// them before (a store then starts their entry from the former one's). Returns false when the folder cannot be used at all (it is not a folder),
	// with the reason in *warning. Returns true otherwise; *warning is then empty, or names
	// the file and says why its defaults were ignored.
	bool Load(const std::string& folder, std::string* warning,
		const std::optional<MonitorSet>& monitors = std::nullopt,
		const std::optional<MonitorSet>& former = std::nullopt);

	std::optional<display_mode> Default(uint32 workspace) const;

	// Stores the default of one workspace and keeps the others' as the file holds them now.
	// B_NO_INIT before Load, B_BAD_INDEX for a workspace out of range, the system's error
	// (B_FROM_POSIX_ERROR) when the file cannot be written or must not be replaced: EFBIG for
	// a file past the limit, ENOTSUP for a later version's, EBADMSG for contents that are not
	// understood, the read's own error. The stored file and the defaults held here are then
	// unchanged.
	// `why`, when given, receives what failed, naming the file.
	status_t Store(uint32 workspace, const display_mode& mode, std::string* why = nullptr);

private:
	const char* _FileName() const;

	mutable std::mutex fLock;
	std::string fFolder;
	std::optional<ScreenKeys> fKeys;
	StoredModes fDefaults;
};

}	// namespace BPrivate

#endif
