// A small file system of the test's own, for faults a plain folder cannot show: a full disk
// and a folder that turns read-only.
//
// It is a tmpfs mounted on a folder of the test, in a mount namespace that the test process
// takes for itself first, so nothing outside the process (and its children) ever sees it and
// nothing stays mounted when the process dies. That needs the privilege to mount (root in
// CI); without it the mount is unavailable and the test skips.
#ifndef BIVISOR_TESTS_SUPPORT_SCRATCH_MOUNT_H
#define BIVISOR_TESTS_SUPPORT_SCRATCH_MOUNT_H

#include <cstddef>
#include <string>

namespace testsupport {

class ScratchMount {
public:
	ScratchMount(const std::string& folder, size_t bytes);
	~ScratchMount();

	ScratchMount(const ScratchMount&) = delete;
	ScratchMount& operator=(const ScratchMount&) = delete;

	// Why the mount could not be made; empty when it is in place.
	const std::string& Unavailable() const { return fUnavailable; }

	// Writes a file until the file system has no room left.
	void Fill();
	void MakeReadOnly();

private:
	std::string fFolder;
	std::string fUnavailable;
};

}	// namespace testsupport

#endif
