#include "WakePipe.h"

#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

std::unique_ptr<WakePipe>
WakePipe::Open()
{
	int fds[2];
	if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
		return nullptr;
	return std::unique_ptr<WakePipe>(new WakePipe(fds[0], fds[1]));
}


WakePipe::WakePipe(int readFd, int writeFd)
	:
	fRead(readFd),
	fWrite(writeFd)
{
}


WakePipe::~WakePipe()
{
	close(fRead);
	close(fWrite);
}


void
WakePipe::Wake()
{
	if (fPending.exchange(true))
		return;
	char byte = 1;
	if (write(fWrite, &byte, 1) < 0)
		fPending.store(false);
}


// The pipe is emptied before the mark is cleared: a Wake in between then finds the mark
// still set and writes nothing, which is right, since the sleeper has yet to do its work.
// Clearing first would let such a Wake write a byte that the read below swallows, leaving
// the mark set with the pipe empty, and every later Wake would be folded into nothing.
void
WakePipe::Drain()
{
	char drained[64];
	while (read(fRead, drained, sizeof drained) > 0) {
	}
	fPending.store(false);
}

}	// namespace BPrivate
