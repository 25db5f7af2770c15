// Waits for what a running program leaves in a folder (its trace growing, a dump written)
// without polling: every change in the folder wakes the wait, which then asks again.
#ifndef BIVISOR_TESTS_SUPPORT_FOLDER_WATCH_H
#define BIVISOR_TESTS_SUPPORT_FOLDER_WATCH_H

#include <functional>
#include <string>

namespace testsupport {

class FolderWatch {
public:
	explicit FolderWatch(const std::string& folder);
	~FolderWatch();

	FolderWatch(const FolderWatch&) = delete;
	FolderWatch& operator=(const FolderWatch&) = delete;

	// Returns true as soon as `done` holds, false when it still does not after
	// `timeoutSeconds`. `done` is asked first and then after every change in the folder.
	bool WaitUntil(const std::function<bool()>& done, int timeoutSeconds = 30);

private:
	int fFd = -1;
};

}	// namespace testsupport

#endif
