#include "HostDisplayLoss.h"

#include <X11/Xlib.h>

#include <atomic>
#include <unistd.h>

namespace BPrivate {

namespace {

// Xlib's handler is one for the whole process, and so is what it calls.
HostLostHook sLost;
std::atomic<bool> sGone{false};


[[noreturn]] void
Park()
{
	for (;;)
		pause();
}


int
HostIoError(Display* display)
{
	if (!sGone.exchange(true) && sLost) {
		const char* name = XDisplayString(display);
		sLost(name != nullptr ? name : "");
	}
	Park();
}

}	// namespace


void
WatchHostDisplay(HostLostHook lost)
{
	sLost = std::move(lost);
	XSetIOErrorHandler(HostIoError);
}


bool
HostDisplayLost()
{
	return sGone.load();
}

}	// namespace BPrivate
