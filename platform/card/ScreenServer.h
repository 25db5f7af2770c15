// Which server shows a screen, named alike by every program that reaches it however its
// environment spells the way there (`:0`, `unix:0`, `unix/:0.1`; a relative or an absolute
// $WAYLAND_DISPLAY; any address of the session bus): the process that serves the screen's
// socket, as the kernel tells it of a connection to it ("pid-N"). A server reached where the
// kernel cannot tell its process (an X display over TCP, another PID namespace) is named by
// its address as spelled, its host and display number for X.
//
// Each call makes a connection of its own and closes it; a server that does not answer in
// a few seconds is named by its address. The compositors' servers are named by their
// backends, in their module (CompositorServers.h). Any thread.
#ifndef BIVISOR_CARD_SCREEN_SERVER_H
#define BIVISOR_CARD_SCREEN_SERVER_H

#include <string>

#include <sys/types.h>

namespace BPrivate {

// The X display (empty: $DISPLAY).
std::string XServerKey(const std::string& display);

// The process at the other end of a local socket; empty for any other socket.
std::string SocketServerKey(int socket);
// The process of that ID; empty for none.
std::string ProcessServerKey(pid_t pid);

}	// namespace BPrivate

#endif
