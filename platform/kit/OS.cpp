// Sleeping and the clock, both through the stand-in's clock, which tests may make virtual and
// which a request to end the process cuts short.
#include <OS.h>

#include "LooperData.h"
#include "WindowData.h"
#include "support/Clock.h"


// A window's thread publishes the step it has just made (an animation's resize) inside the
// pause, which still ends the given time after the call.
status_t
snooze(bigtime_t microseconds)
{
	bigtime_t start = system_time();
	BPrivate::LooperData::SleepInHandler(microseconds);
	BPrivate::WindowData::PublishBeforePause();
	BPrivate::Clock::Default().Sleep(microseconds - (system_time() - start));
	return B_OK;
}


bigtime_t
system_time()
{
	return BPrivate::Clock::Default().Now();
}
