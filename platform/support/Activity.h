// Process-wide count of pending work: messages queued or being handled by a looper, events
// queued in the server. The automation's `wait` blocks until it drops to zero.
//
// A unit of work is begun by whoever queues it and ended by whoever has finished with it;
// passing work on (the server posting an input message to a window) begins the new unit
// before it ends the old one, so the count never touches zero in between. A handler blocked
// in an alert that is on screen is not busy: the alert ends its unit while it waits and begins
// it again when it returns. Nor is what waits in that handler's queue meanwhile (the server
// telling its window it was moved), which nothing can handle before the answer.
#ifndef BIVISOR_SUPPORT_ACTIVITY_H
#define BIVISOR_SUPPORT_ACTIVITY_H

#include <SupportDefs.h>

#include <condition_variable>
#include <mutex>

namespace BPrivate {

class Activity {
public:
	static Activity& Default();

	void Begin();
	void End();

	// True once nothing is pending; false when the timeout (microseconds) ran out first.
	bool WaitIdle(bigtime_t timeout);

private:
	mutable std::mutex fLock;
	std::condition_variable fIdle;
	int32 fPending = 0;
};

}	// namespace BPrivate

#endif
