// Writing one file of the platform's settings folder so that neither a crash nor a second
// platform using the same folder loses anything.
//
// A writer holds the folder's lock for the whole read-modify-write: it reads the file as it
// is, changes its own part and replaces the file whole. The replacement goes to a temporary
// file beside it ("NAME.tmp-XXXXXX", a name of its own), which is flushed to the disk and
// renamed over the file, so a crash leaves either the old file or the new one. Since every
// temporary file is written under the lock, one that is found while holding the lock belongs
// to a writer that was killed, and is removed.
//
// The lock is an flock on "NAME.lock" in the folder: it is held by an open file, so two
// objects of one process exclude each other as two processes do, and the kernel lets it go
// when its holder dies. Errors are the system's own, as B_FROM_POSIX_ERROR statuses. Any
// thread may use its own SettingsFile; one object is not shared between threads.
#ifndef BIVISOR_SERVER_SETTINGS_FILE_H
#define BIVISOR_SERVER_SETTINGS_FILE_H

#include <SupportDefs.h>

#include <string>

namespace BPrivate {

class SettingsFile {
public:
	SettingsFile(const std::string& folder, const std::string& name);
	~SettingsFile();

	SettingsFile(const SettingsFile&) = delete;
	SettingsFile& operator=(const SettingsFile&) = delete;

	std::string Path() const;

	// Creates the folder when it is missing and waits for the lock. Only our own instances
	// take it, each for the few milliseconds of a store. A lock file that is not a regular
	// file (a FIFO, a folder, a link) is refused. On failure `why` is "PATH: REASON".
	status_t Lock(std::string* why);
	// Replaces the file with `text`; B_NO_INIT unless the lock is held. Stale temporary files
	// of killed writers are removed first. A symbolic link in the file's place is refused
	// (B_FROM_POSIX_ERROR(ELOOP)), since replacing it would cut the link and writing through
	// it would write wherever it leads. The file is unchanged when this fails, and `why`
	// says what failed.
	status_t Replace(const std::string& text, std::string* why);

private:
	void _RemoveStaleTemporaries(int folder) const;

	std::string fFolder;
	std::string fName;
	int fLock = -1;
};

}	// namespace BPrivate

#endif
