// The workspaces' default modes as the platform stores them in its settings folder.
//
// They live in one file, "workspaces.json" ({"version": 1, "workspaces": [MODE or null, x4]}),
// which Store replaces whole and atomically: the new contents go to a temporary file in the
// same folder, are flushed to the disk, and are renamed over the old file, so a crash leaves
// either the old file or the new one, never a torn one. A file that cannot be understood is
// reported once by Load and then ignored, but left on the disk until the next Store.
//
// Every member takes the object's lock, so any thread may call any member.
#ifndef BIVISOR_SERVER_STORED_DEFAULTS_H
#define BIVISOR_SERVER_STORED_DEFAULTS_H

#include <Accelerant.h>
#include <SupportDefs.h>

#include <array>
#include <mutex>
#include <optional>
#include <string>

namespace BPrivate {

class StoredDefaults {
public:
	static constexpr uint32 kWorkspaceCount = 4;
	static constexpr const char* kFileName = "workspaces.json";

	// Reads the defaults stored in `folder`, which need not exist yet (Store creates it).
	// Returns false when the folder cannot be used at all (it is not a folder, or it cannot
	// be written), with the reason in *warning. Returns true otherwise; *warning is then
	// empty, or names the file and says why its defaults were ignored.
	bool Load(const std::string& folder, std::string* warning);

	std::optional<display_mode> Default(uint32 workspace) const;

	// Stores the default of one workspace and keeps the others'. B_NO_INIT before Load,
	// B_BAD_INDEX for a workspace out of range, B_ERROR when the file cannot be written (the
	// stored file and the defaults held here are then unchanged).
	status_t Store(uint32 workspace, const display_mode& mode);

private:
	typedef std::array<std::optional<display_mode>, kWorkspaceCount> Defaults;

	std::string _Path() const;

	mutable std::mutex fLock;
	std::string fFolder;
	Defaults fDefaults;
};

}	// namespace BPrivate

#endif
