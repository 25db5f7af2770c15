// Sleeping and the clock. The clock counts from the moment the kit was loaded, which is before
// the platform starts, so every timestamp the program sees is positive and monotonic.
#include <OS.h>

#include "WindowData.h"

#include <chrono>
#include <thread>

namespace {

const std::chrono::steady_clock::time_point sClockStart = std::chrono::steady_clock::now();

}	// namespace


// A window's thread publishes the step it has just made (an animation's resize) inside the
// pause, which still ends the given time after the call.
status_t
snooze(bigtime_t microseconds)
{
	bigtime_t start = system_time();
	BPrivate::WindowData::PublishBeforePause();
	microseconds -= system_time() - start;
	if (microseconds > 0)
		std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
	return B_OK;
}


bigtime_t
system_time()
{
	return std::chrono::duration_cast<std::chrono::microseconds>(
		std::chrono::steady_clock::now() - sClockStart).count();
}
