// Writing a whole buffer to a file descriptor: a short write is continued and an interrupted
// one made again, so callers see only "all written" or the system's reason for stopping.
// Any thread may call it; it keeps no state.
#ifndef BIVISOR_SUPPORT_WRITE_ALL_H
#define BIVISOR_SUPPORT_WRITE_ALL_H

#include <cstddef>

namespace BPrivate {

// Returns 0 once every byte is written, else the errno of the write that failed (EIO for a
// write that took nothing); what came before the failure stays written.
int WriteAll(int fd, const void* data, size_t length);

}	// namespace BPrivate

#endif
