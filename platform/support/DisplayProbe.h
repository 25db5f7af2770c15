// Whether the X display a presenter is about to open answers at all.
//
// A library that connects to X (SDL through Xlib, or xcb) waits for ever on a server that
// accepts the connection and then says nothing. So before one is asked to connect, the probe
// connects by itself, sends the connection setup and waits a bounded time for the server's
// whole answer. Any answer counts (accepted, refused, or asked to authenticate): the library
// deals with it and fails quickly if it must. The probe never authenticates and closes its
// connection at once, unless asked to hold it (below). A server that answers the probe and then stalls on the library's own
// connection is beyond it.
//
// It knows the names libxcb knows: [PROTOCOL/][HOST]:NUMBER[.SCREEN]. An empty host or
// "unix" is the local socket (the abstract one first, then /tmp/.X11-unix/XNUMBER); any
// other host is TCP port 6000 + NUMBER. Any thread may call it.
#ifndef BIVISOR_SUPPORT_DISPLAY_PROBE_H
#define BIVISOR_SUPPORT_DISPLAY_PROBE_H

#include <SupportDefs.h>

#include <string>

namespace BPrivate {

constexpr bigtime_t kDisplayAnswerTimeout = 5000000;

// B_OK when the display `name` (a $DISPLAY value; null counts as empty) answered within
// `timeout` microseconds. Otherwise the reason in *error, naming the display: B_BAD_VALUE for
// no name or one that is not a display name, B_TIMED_OUT for a display that did not answer
// in time, B_BAD_TYPE for an answer that is not an X server's, the system's error
// (B_FROM_POSIX_ERROR) for one that cannot be reached or that closed the connection before
// it had answered.
//
// With `held`, a probe that succeeds leaves its connection open and gives its descriptor
// there, for the caller to close once its own connection is made: a server that resets when
// its last client leaves (Xvfb, Xorg without -noreset) would otherwise be resetting, and
// refuse connections, just when the caller connects.
status_t ProbeDisplay(const char* name, bigtime_t timeout, std::string* error,
	int* held = nullptr);

}	// namespace BPrivate

#endif
