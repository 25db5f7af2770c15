#include "ReadWatch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testsupport {

ReadWatch::ReadWatch(const std::string& folder, const std::string& name)
	:
	fFd(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)),
	fName(name)
{
	if (fFd < 0 || inotify_add_watch(fFd, folder.c_str(), IN_CLOSE_NOWRITE) < 0)
		throw std::runtime_error("cannot watch " + folder);
}


ReadWatch::~ReadWatch()
{
	close(fFd);
}


void
ReadWatch::_Take(int timeoutMs)
{
	pollfd ready = {fFd, POLLIN, 0};
	if (poll(&ready, 1, timeoutMs) <= 0)
		return;
	alignas(inotify_event) char buffer[4096];
	ssize_t size;
	while ((size = read(fFd, buffer, sizeof(buffer))) > 0) {
		for (ssize_t at = 0; at < size;) {
			auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
			if (event->len > 0 && fName == event->name)
				fReads++;
			at += sizeof(inotify_event) + event->len;
		}
	}
}


bool
ReadWatch::WaitForMore(int count, int timeoutSeconds)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
	while (fReads <= count) {
		auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - std::chrono::steady_clock::now()).count();
		if (left <= 0)
			return false;
		_Take(static_cast<int>(left));
	}
	return true;
}

}	// namespace testsupport
