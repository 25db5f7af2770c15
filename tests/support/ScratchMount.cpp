/*
 * Mounts a size-limited tmpfs on a test folder inside a mount namespace private to the process.
 * The constructor records a failure as text instead of throwing, so a caller checks Unavailable()
 * before it calls Fill or MakeReadOnly, which act on whatever lies at the folder.
 */
#include "ScratchMount.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Mounts made after this are the process's own and vanish with it. Taken once: a process
// with more than one thread cannot take it, and then mounting is unavailable.
std::string
PrivateMounts()
{
	// The static runs the attempt once per process; later mounts share its namespace, or its
	// reason for failing.
	static const std::string why = [] {
		if (unshare(CLONE_NEWNS) != 0)
			return std::string("cannot take a mount namespace: ") + strerror(errno);
		// A new namespace can inherit shared propagation, which would carry our mounts back to the
		// parent; the recursive private flag cuts that.
		if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
			return std::string("cannot make the mounts private: ") + strerror(errno);
		return std::string();
	}();
	return why;
}

}	// namespace


ScratchMount::ScratchMount(const std::string& folder, size_t bytes)
	:
	fFolder(folder),
	fUnavailable(PrivateMounts())
{
	std::filesystem::create_directories(folder);
	std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
	if (fUnavailable.empty()
		&& mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
		fUnavailable = std::string("cannot mount a tmpfs: ") + strerror(errno);
}


ScratchMount::~ScratchMount()
{
	// Detaching lazily works even while a file in the folder is still open.
	if (fUnavailable.empty())
		umount2(fFolder.c_str(), MNT_DETACH);
}


void
ScratchMount::Fill()
{
	int fd = open((fFolder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0)
		throw std::runtime_error("cannot make the filler: " + std::string(strerror(errno)));
	std::vector<char> block(4096, 'f');
	// A partial write still counts as progress; the loop ends on the write that stores nothing,
	// whose errno is kept before close can change it.
	while (write(fd, block.data(), block.size()) > 0)
		;
	int error = errno;
	close(fd);
	if (error != ENOSPC)
		throw std::runtime_error("filling stopped with " + std::string(strerror(error)));
}


void
ScratchMount::MakeReadOnly()
{
	// A remount sets the flags anew, so nosuid and nodev are repeated to keep them.
	if (mount(nullptr, fFolder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
			nullptr) != 0)
		throw std::runtime_error("cannot make it read-only: " + std::string(strerror(errno)));
}

}	// namespace testsupport
