/*
 * Loops over write(), moving through the buffer until no bytes remain or a call fails.
 */
#include "WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace BPrivate {

int
WriteAll(int fd, const void* data, size_t length)
{
	const char* next = static_cast<const char*>(data);
	while (length > 0) {
		ssize_t written = write(fd, next, length);
		if (written < 0 && errno == EINTR)
			continue;
		if (written < 0)
			return errno;
		// A zero return leaves length unchanged, so retrying could spin forever.
		if (written == 0)
			return EIO;
		next += written;
		length -= size_t(written);
	}
	return 0;
}

}	// namespace BPrivate
