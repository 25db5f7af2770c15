#include "ScreenLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace BPrivate {

ScreenLock::~ScreenLock()
{
	if (fFile >= 0)
		close(fFile);
}


std::string
ScreenLock::PathFor(const std::string& screenName, const char* runtimeFolder,
	const char* use)
{
	std::string name = screenName;
	if (name.rfind("unix:", 0) == 0)
		name.erase(0, 4);
	size_t colon = name.rfind(':');
	size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
	if (colon != std::string::npos && dot != std::string::npos)
		name.erase(dot);
	for (char& c : name) {
		if (c == '/')
			c = '_';
	}
	std::string folder = runtimeFolder != nullptr && runtimeFolder[0] != '\0'
		? runtimeFolder : "/tmp";
	return folder + "/bivisor-setup-" + use + "-" + name + ".lock";
}


status_t
ScreenLock::Open(const std::string& screenName, std::string* error, const char* use)
{
	std::string path = PathFor(screenName, std::getenv("XDG_RUNTIME_DIR"), use);
	fFile = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
	if (fFile >= 0)
		return B_OK;
	*error = "cannot open " + path + ": " + std::strerror(errno);
	return B_ERROR;
}


bool
ScreenLock::TryLock()
{
	if (fFile < 0)
		return true;
	int result;
	while ((result = flock(fFile, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR)
		;
	fLocked = result == 0;
	return fLocked || errno != EWOULDBLOCK;
}


void
ScreenLock::Unlock()
{
	if (fLocked)
		flock(fFile, LOCK_UN);
	fLocked = false;
}

}	// namespace BPrivate
