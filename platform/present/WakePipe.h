// Wakes a thread that sleeps in poll: Wake (any thread) makes ReadFd readable, and the
// sleeper calls Drain once poll said so, before it looks at what it was woken for.
//
// Wakes that come while one is still unread are folded into it, so a burst of them costs
// one byte. The guarantee: a Wake that returns after the sleeper's Drain began either leaves
// ReadFd readable or is seen by the work the sleeper does after that Drain.
#ifndef BIVISOR_PRESENT_WAKE_PIPE_H
#define BIVISOR_PRESENT_WAKE_PIPE_H

#include <atomic>
#include <memory>

namespace BPrivate {

class WakePipe {
public:
	// Null when the system has no pipe to give.
	static std::unique_ptr<WakePipe> Open();
	~WakePipe();

	int ReadFd() const { return fRead; }
	void Wake();
	void Drain();

private:
	WakePipe(int readFd, int writeFd);

	int fRead;
	int fWrite;
	std::atomic<bool> fPending{false};
};

}	// namespace BPrivate

#endif
