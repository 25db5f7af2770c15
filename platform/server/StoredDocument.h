// The stored defaults' file as a JSON document: reading it, the modes its entries hold, and
// the place a store puts a mode into, so that a store can write back every other part of the
// document as it was read. The layout of the two files is described in StoredDefaults.h.
// Pure functions apart from the reading; any thread.
#ifndef BIVISOR_SERVER_STORED_DOCUMENT_H
#define BIVISOR_SERVER_STORED_DOCUMENT_H

#include "card/MonitorIdentity.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>

namespace BPrivate {

constexpr uint32 kStoredWorkspaceCount = 4;

typedef std::array<std::optional<display_mode>, kStoredWorkspaceCount> StoredModes;

// The stored file as it is on the disk. `keep` is the errno a store refuses with because
// replacing the file would lose what it holds: the read's own error, EFBIG past the size
// limit, ENOTSUP for a later version's file, EBADMSG for other contents that are not
// understood. It is 0 when the file may be replaced: none, an empty one, a FIFO in its place.
struct StoredFile {
	nlohmann::json document;	// null when there is nothing to read
	std::string fault;	// why the whole file cannot be read or understood
	int keep = 0;
};

// The entries of a document that cannot be understood: the first one's place and reason,
// and how many there are.
struct EntryFaults {
	std::string first;
	size_t count = 0;

	void Add(const std::string& fault);
	// "FIRST; that entry is ignored and left in the file as it is", or the same for several.
	std::string Text() const;
};

StoredFile ReadStoredFile(const std::string& path);

// The modes of the simulated card's file (`keys` unset), or of the first entry of a real
// screen's file for these monitors. False with the fault when the document has no list to
// read them from; entries that are no mode, or screens whose monitors cannot be read, are
// left out and counted in `faults`.
bool ReadStoredModes(const nlohmann::json& document, const std::optional<ScreenKeys>& keys,
	StoredModes* modes, std::string* fault, EntryFaults* faults);

// A document of no defaults.
nlohmann::json NewStoredDocument(const std::optional<ScreenKeys>& keys);

// Where a store puts its mode: the list of workspaces of its own entry, added to a real
// screen's document when it has none, starting from the former monitors' entry where there
// is one. Null, with the reason, when the document or that entry has no such list.
nlohmann::json* StoreSlots(nlohmann::json& document, const std::optional<ScreenKeys>& keys,
	std::string* fault);

// The modes a list of workspaces holds; entries that are no mode are left out.
StoredModes ReadSlots(const nlohmann::json& slots);

}	// namespace BPrivate

#endif
