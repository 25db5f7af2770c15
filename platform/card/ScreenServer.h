// Which server shows a screen, named alike by every program that reaches it however its
// environment spells the way there (`:0`, `unix:0`, `unix/:0.1`; a relative or an absolute
// $WAYLAND_DISPLAY; any address of the session bus): the process that serves the screen's
// socket, as the kernel tells it of a connection to it ("pid-N"). A server reached where the
// kernel cannot tell its process (an X display over TCP, another PID namespace) is named by
// its address as spelled, its host and display number for X.
//
// Each call makes a connection of its own and closes it; a server that does not answer in
// a few seconds is named by its address. Any thread.
#ifndef BIVISOR_CARD_SCREEN_SERVER_H
#define BIVISOR_CARD_SCREEN_SERVER_H

#include <string>

namespace BPrivate {

// The X display (empty: $DISPLAY).
std::string XServerKey(const std::string& display);
// The compositor of $WAYLAND_DISPLAY.
std::string WaylandServerKey();
// The owner of mutter's display configuration on the session bus.
std::string MutterServerKey();

}	// namespace BPrivate

#endif
