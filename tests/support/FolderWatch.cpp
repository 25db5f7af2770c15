/*
 * Sleeps on inotify events for one folder and asks the caller's condition again after each wake.
 * Events queue from construction on, so a change that lands between asking the condition and
 * sleeping still wakes the poll.
 */
#include "FolderWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

FolderWatch::FolderWatch(const std::string& folder)
	:
	fFd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
{
	if (fFd < 0 || inotify_add_watch(fFd, folder.c_str(),
			IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE) < 0)
		throw std::runtime_error("cannot watch " + folder);
}


FolderWatch::~FolderWatch()
{
	close(fFd);
}


bool
FolderWatch::WaitUntil(const std::function<bool()>& done, int timeoutSeconds)
{
	using Clock = std::chrono::steady_clock;
	Clock::time_point deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
	char events[4096];
	while (!done()) {
		auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - Clock::now()).count();
		pollfd watch = {fFd, POLLIN, 0};
		// A timeout or a failed poll asks once more, so a change at the deadline still counts.
		if (left <= 0 || poll(&watch, 1, int(left)) <= 0)
			return done();
		// The events only say that something changed; `done` looks at what.
		while (read(fFd, events, sizeof events) > 0) {
		}
	}
	return true;
}

}	// namespace testsupport
