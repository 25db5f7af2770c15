#include "WaylandAnswers.h"

#include "support/DisplayProbe.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <poll.h>

namespace BPrivate {

namespace {

void
SyncDone(void* data, wl_callback*, uint32_t)
{
	*static_cast<bool*>(data) = true;
}


const wl_callback_listener kSyncListener = {SyncDone};


int
MillisecondsLeft(std::chrono::steady_clock::time_point deadline)
{
	auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline
		- std::chrono::steady_clock::now()).count();
	return int(std::max<int64>(left, 0));
}


status_t
Lost(const std::string& where, std::string* error)
{
	*error = "the connection to " + where + " was lost";
	return B_ERROR;
}

}	// namespace


std::string
WaylandCompositorName()
{
	const char* socket = getenv("WAYLAND_DISPLAY");
	return std::string("the Wayland compositor \"") + (socket != nullptr ? socket : "wayland-0")
		+ "\"";
}


// The read is prepared before the socket is polled, as libwayland asks of a caller that
// reads for itself; requests the socket could not take yet are sent as it drains. A socket
// the compositor closed is read to its end, which marks the connection failed for good.
status_t
WaylandDispatchUntil(wl_display* display, const std::function<bool()>& done,
	const std::string& where, std::string* error)
{
	const auto deadline = std::chrono::steady_clock::now()
		+ std::chrono::microseconds(kDisplayAnswerTimeout);
	while (!done()) {
		if (wl_display_prepare_read(display) != 0) {
			if (wl_display_dispatch_pending(display) < 0)
				return Lost(where, error);
			continue;
		}
		bool full = wl_display_flush(display) < 0 && errno == EAGAIN;
		pollfd socket = {wl_display_get_fd(display), short(POLLIN | (full ? POLLOUT : 0)), 0};
		int ready = poll(&socket, 1, MillisecondsLeft(deadline));
		if (ready <= 0 || (socket.revents & POLLIN) == 0) {
			wl_display_cancel_read(display);
			if (ready < 0 && errno != EINTR)
				return Lost(where, error);
			if (ready == 0) {
				*error = where + " did not answer within "
					+ std::to_string(kDisplayAnswerTimeout / 1000000) + " seconds";
				return B_TIMED_OUT;
			}
			continue;
		}
		if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
			return Lost(where, error);
	}
	return B_OK;
}


status_t
WaylandRoundtrip(wl_display* display, const std::string& where, std::string* error)
{
	bool done = false;
	wl_callback* callback = wl_display_sync(display);
	wl_callback_add_listener(callback, &kSyncListener, &done);
	status_t status = WaylandDispatchUntil(display, [&done] { return done; }, where, error);
	wl_callback_destroy(callback);
	return status;
}


bool
WaylandConnectionFailed(wl_display* display)
{
	return display != nullptr && wl_display_get_error(display) != 0;
}

}	// namespace BPrivate
