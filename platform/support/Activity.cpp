#include "Activity.h"

#include <chrono>

namespace BPrivate {

// Looper threads may end their last unit while the process runs its exit handlers, so the
// count is made once and never destroyed.
Activity&
Activity::Default()
{
	static Activity* sActivity = new Activity;
	return *sActivity;
}


void
Activity::Begin()
{
	std::lock_guard<std::mutex> lock(fLock);
	fPending++;
}


void
Activity::End()
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fPending > 0 && --fPending == 0)
		fIdle.notify_all();
}


bool
Activity::WaitIdle(bigtime_t timeout)
{
	std::unique_lock<std::mutex> lock(fLock);
	return fIdle.wait_for(lock, std::chrono::microseconds(timeout),
		[this] { return fPending == 0; });
}

}	// namespace BPrivate
