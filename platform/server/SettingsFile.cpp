#include "SettingsFile.h"

#include "support/InputFile.h"
#include "support/WriteAll.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

namespace {

const char* const kTemporaryInfix = ".tmp-";
const size_t kTemporaryRandomLength = 6;	// the XXXXXX of mkostemp


status_t
SystemError()
{
	return B_FROM_POSIX_ERROR(errno);
}


status_t
WriteText(int fd, const std::string& text)
{
	int error = WriteAll(fd, text.data(), text.size());
	return error == 0 ? B_OK : B_FROM_POSIX_ERROR(error);
}


status_t
WriteTemporary(int fd, const std::string& text)
{
	if (fchmod(fd, 0644) != 0)
		return SystemError();
	status_t status = WriteText(fd, text);
	if (status == B_OK && fsync(fd) != 0)
		status = SystemError();
	if (close(fd) != 0 && status == B_OK)
		status = SystemError();
	return status;
}


// Only names mkostemp can have made from our pattern: its random part is letters and digits.
bool
IsTemporaryName(const std::string& name, const std::string& prefix)
{
	if (name.size() != prefix.size() + kTemporaryRandomLength || name.compare(0,
			prefix.size(), prefix) != 0)
		return false;
	for (size_t i = prefix.size(); i < name.size(); i++) {
		if (!isalnum(static_cast<unsigned char>(name[i])))
			return false;
	}
	return true;
}

}	// namespace


SettingsFile::SettingsFile(const std::string& folder, const std::string& name)
	:
	fFolder(folder),
	fName(name)
{
}


SettingsFile::~SettingsFile()
{
	if (fLock >= 0)
		close(fLock);
}


std::string
SettingsFile::Path() const
{
	return (std::filesystem::path(fFolder) / fName).string();
}


// The lock file is never followed through a symbolic link, so that a link planted in its
// place cannot make us create or lock a file elsewhere, and it is opened without blocking,
// so that a FIFO in its place is refused rather than waited on for ever.
status_t
SettingsFile::Lock(std::string* why)
{
	std::error_code code;
	std::filesystem::create_directories(fFolder, code);
	if (code) {
		*why = fFolder + ": " + code.message();
		return B_FROM_POSIX_ERROR(code.value());
	}
	const std::string path = Path() + ".lock";
	fLock = open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
	struct stat info;
	if (fLock < 0) {
		int error = errno;
		bool link = lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
		*why = path + ": " + (link ? "a symbolic link, which the lock is never taken through"
			: std::strerror(error));
		return B_FROM_POSIX_ERROR(error);
	}
	if (fstat(fLock, &info) != 0 || !S_ISREG(info.st_mode)) {
		*why = path + ": " + FileKindName(info.st_mode) + ", not a regular file";
		close(fLock);
		fLock = -1;
		return B_FROM_POSIX_ERROR(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
	}
	while (flock(fLock, LOCK_EX) != 0) {
		if (errno != EINTR) {
			*why = path + ": " + std::strerror(errno);
			return SystemError();
		}
	}
	return B_OK;
}


// Once the rename is done the new contents are the file, so a failure to flush the folder
// afterwards (which only risks losing the rename to a crash) is not reported.
status_t
SettingsFile::Replace(const std::string& text, std::string* why)
{
	if (fLock < 0)
		return B_NO_INIT;
	struct stat info;
	if (lstat(Path().c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
		*why = Path() + ": a symbolic link, which is never written through";
		return B_FROM_POSIX_ERROR(ELOOP);
	}
	int folder = open(fFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (folder < 0) {
		*why = fFolder + ": " + std::strerror(errno);
		return SystemError();
	}
	_RemoveStaleTemporaries(folder);
	std::string temporary = Path() + kTemporaryInfix
		+ std::string(kTemporaryRandomLength, 'X');
	int fd = mkostemp(temporary.data(), O_CLOEXEC);
	status_t status = fd < 0 ? SystemError() : WriteTemporary(fd, text);
	if (status == B_OK && rename(temporary.c_str(), Path().c_str()) != 0)
		status = SystemError();
	if (status != B_OK) {
		*why = Path() + ": " + std::strerror(B_TO_POSIX_ERROR(status));
		if (fd >= 0)
			unlink(temporary.c_str());
	} else
		fsync(folder);
	close(folder);
	return status;
}


// Whatever is not a regular file of our own pattern is left alone, and a link is removed at
// most itself, never what it points to. Failing to remove one is no reason to fail a store.
void
SettingsFile::_RemoveStaleTemporaries(int folder) const
{
	int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	DIR* entries = listed >= 0 ? fdopendir(listed) : nullptr;
	if (entries == nullptr) {
		if (listed >= 0)
			close(listed);
		return;
	}
	const std::string prefix = fName + kTemporaryInfix;
	std::vector<std::string> stale;
	while (const dirent* entry = readdir(entries)) {
		struct stat info;
		if (IsTemporaryName(entry->d_name, prefix)
			&& fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
			&& S_ISREG(info.st_mode))
			stale.push_back(entry->d_name);
	}
	closedir(entries);
	for (const std::string& name : stale)
		unlinkat(folder, name.c_str(), 0);
}

}	// namespace BPrivate
