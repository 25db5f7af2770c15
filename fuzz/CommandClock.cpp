// The `command` target's own sleep and clock, linked instead of the kit's: the head panel
// sleeps a millisecond for each of its 139 steps, which would hold the fuzzer to a few codes
// a second. Time passes here only by sleeping, and a sleep returns at once, so the clock
// stays positive and monotonic as the kit promises.
#include <OS.h>

namespace {

bigtime_t sNow = 1;

}	// namespace

status_t
snooze(bigtime_t microseconds)
{
	if (microseconds > 0)
		sNow += microseconds;
	return B_OK;
}

bigtime_t
system_time()
{
	return sNow;
}
