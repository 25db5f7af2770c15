// Waiting for a Wayland compositor's answers no longer than any display server is given to
// answer (kDisplayAnswerTimeout), so that a compositor that is stopped or hung, or a socket
// that accepts and never answers, is told by its silence instead of holding the caller for
// ever. Events that come after a wait gave up are handled by the next one. For the thread
// that uses the connection.
#ifndef BIVISOR_CARD_WAYLAND_ANSWERS_H
#define BIVISOR_CARD_WAYLAND_ANSWERS_H

#include <SupportDefs.h>

#include <functional>
#include <string>

struct wl_display;

namespace BPrivate {

// "the Wayland compositor \"NAME\"" for the one $WAYLAND_DISPLAY names, as messages call it.
std::string WaylandCompositorName();

// Reads and handles events until `done` holds: B_OK. B_TIMED_OUT when the compositor said
// nothing for that long ("WHERE did not answer within 5 seconds"), B_ERROR when the
// connection failed ("the connection to WHERE was lost").
status_t WaylandDispatchUntil(wl_display* display, const std::function<bool()>& done,
	const std::string& where, std::string* error);
// Every event sent before the round trip has been handled when it returns B_OK.
status_t WaylandRoundtrip(wl_display* display, const std::string& where, std::string* error);

// Whether the connection has failed for good, as a compositor that went away leaves it.
bool WaylandConnectionFailed(wl_display* display);

}	// namespace BPrivate

#endif
