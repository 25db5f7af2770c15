// Watches the X display under the host window for its loss. Xlib's own answer to a lost
// connection is to end the process at once (status 1, after its message), which would leave
// a mode under test in force. Instead the first thread that finds the loss (the server's in
// a video call, or any thread whose wake of the server reaches the display) calls `lost`
// with the display's name, which is expected to end the process itself; every other thread
// that finds it later stays parked until then, since Xlib must not be returned to.
#ifndef BIVISOR_PRESENT_HOST_DISPLAY_LOSS_H
#define BIVISOR_PRESENT_HOST_DISPLAY_LOSS_H

#include <functional>
#include <string>

namespace BPrivate {

typedef std::function<void(const std::string& display)> HostLostHook;

// Takes over Xlib's handler for lost connections; once per process, after SDL's start.
void WatchHostDisplay(HostLostHook lost);
// Whether the display is gone, after which nothing may be sent to it any more.
bool HostDisplayLost();

}	// namespace BPrivate

#endif
