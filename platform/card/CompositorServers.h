// Which process serves a compositor's screen, named as ScreenServer.h names servers; empty
// when it cannot be told (no compositor, a bus that does not answer in a few seconds), where
// the card table names the server by its address. Each call makes a connection of its own
// and closes it. Any thread.
#ifndef BIVISOR_CARD_COMPOSITOR_SERVERS_H
#define BIVISOR_CARD_COMPOSITOR_SERVERS_H

#include <string>

namespace BPrivate {

// The compositor of $WAYLAND_DISPLAY.
std::string WaylandServerKey();
// The owner of mutter's display configuration on the session bus.
std::string MutterServerKey();

}	// namespace BPrivate

#endif
