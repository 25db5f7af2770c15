// Kernel services the program uses: sleeping and the system clock.
#ifndef _OS_H
#define _OS_H

#include <SupportDefs.h>

// Sleeps the calling thread for the given number of microseconds.
status_t snooze(bigtime_t microseconds);

// Microseconds on a monotonic clock since the platform started.
bigtime_t system_time();

#endif
