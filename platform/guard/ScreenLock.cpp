#include "ScreenLock.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace BPrivate {

namespace {

// A key too long for a socket's name is named by its FNV-1a hash, which every build of the
// program computes alike.
std::string
Hashed(const std::string& key)
{
	uint64 hash = 14695981039346656037ULL;
	for (unsigned char c : key)
		hash = (hash ^ c) * 1099511628211ULL;
	char text[24];
	snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
	return std::string("hash-") + text;
}


// The socket's name, without the leading NUL that puts it in the abstract namespace.
std::string
NameFor(const char* use, const std::string& serverKey)
{
	std::string prefix = std::string("bivisor-setup-") + use + "/";
	const size_t room = sizeof(sockaddr_un::sun_path) - 1 - prefix.size();
	return prefix + (serverKey.size() <= room ? serverKey : Hashed(serverKey));
}

}	// namespace


ScreenLock::~ScreenLock()
{
	Release();
}


status_t
ScreenLock::Take(const char* use, const std::string& serverKey, std::string* error)
{
	if (fSocket >= 0)
		return B_OK;
	int handle = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
	if (handle < 0) {
		*error = std::string("cannot make the screen's lock: ") + std::strerror(errno);
		return B_ERROR;
	}
	std::string name = NameFor(use, serverKey);
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	memcpy(address.sun_path + 1, name.data(), name.size());
	socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
	if (bind(handle, reinterpret_cast<sockaddr*>(&address), length) == 0) {
		fSocket = handle;
		return B_OK;
	}
	int bindError = errno;
	close(handle);
	if (bindError == EADDRINUSE)
		return B_BUSY;
	*error = std::string("cannot take the screen's lock: ") + std::strerror(bindError);
	return B_ERROR;
}


void
ScreenLock::Release()
{
	if (fSocket >= 0)
		close(fSocket);
	fSocket = -1;
}

}	// namespace BPrivate
