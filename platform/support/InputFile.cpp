#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

namespace {

struct Refusal {
	std::string* reason;
	int* error;

	bool operator()(const std::string& why, int code) const
	{
		*reason = why;
		if (error != nullptr)
			*error = code;
		return false;
	}

	bool System() const
	{
		int code = errno;
		return (*this)(std::strerror(code), code);
	}
};


bool
CheckKind(const struct stat& info, size_t limit, const Refusal& refuse)
{
	if (!S_ISREG(info.st_mode))
		return refuse(FileKindName(info.st_mode) + ", not a regular file", 0);
	if (info.st_size < 0 || uint64_t(info.st_size) > limit)
		return refuse("larger than " + std::to_string(limit) + " bytes", EFBIG);
	return true;
}

// A file's size may be stale or, in /proc, zero: reading goes on to the end, one byte past
// the limit at most, so that a file grown since fstat is still refused.
bool
ReadAll(int fd, size_t limit, std::string* text, const Refusal& refuse)
{
	std::string contents;
	char buffer[65536];
	while (true) {
		size_t wanted = std::min(sizeof(buffer), limit + 1 - contents.size());
		ssize_t got = read(fd, buffer, wanted);
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0)
			return refuse.System();
		if (got == 0)
			break;
		contents.append(buffer, size_t(got));
		if (contents.size() > limit)
			return refuse("larger than " + std::to_string(limit) + " bytes", EFBIG);
	}
	*text = std::move(contents);
	return true;
}

}	// namespace


std::string
FileKindName(mode_t mode)
{
	if (S_ISDIR(mode))
		return "a folder";
	if (S_ISFIFO(mode))
		return "a FIFO";
	if (S_ISCHR(mode))
		return "a character device";
	if (S_ISBLK(mode))
		return "a block device";
	if (S_ISSOCK(mode))
		return "a socket";
	return "not a plain file";
}


bool
ReadInputFile(const std::string& path, size_t limit, std::string* text, std::string* reason,
	int* error)
{
	const Refusal refuse{reason, error};
	// The kind is looked at before opening, since opening some devices acts on them.
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return refuse.System();
	if (!CheckKind(info, limit, refuse))
		return false;
	int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return refuse.System();
	bool read = fstat(fd, &info) == 0
		? CheckKind(info, limit, refuse) && ReadAll(fd, limit, text, refuse)
		: refuse.System();
	close(fd);
	return read;
}

}	// namespace BPrivate
