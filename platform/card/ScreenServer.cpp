#include "ScreenServer.h"

#include "support/DisplayProbe.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace BPrivate {

namespace {

std::string
Variable(const char* name)
{
	const char* value = std::getenv(name);
	return value != nullptr ? value : "";
}


// A display's host and number, which every spelling of it shares (the screen after the dot
// is the same server's).
std::string
XAddressKey(const std::string& display)
{
	char* host = nullptr;
	int number = 0;
	if (xcb_parse_display(display.c_str(), &host, &number, nullptr) == 0)
		return "x-" + display;
	std::string key = std::string("x-") + (host[0] == '\0' ? "unix" : host) + ":"
		+ std::to_string(number);
	free(host);
	return key;
}

}	// namespace


std::string
SocketServerKey(int socket)
{
	ucred peer = {};
	socklen_t length = sizeof(peer);
	if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
		return "";
	return ProcessServerKey(peer.pid);
}


std::string
ProcessServerKey(pid_t pid)
{
	return pid > 0 ? "pid-" + std::to_string(pid) : "";
}


std::string
XServerKey(const std::string& display)
{
	std::string name = display.empty() ? Variable("DISPLAY") : display;
	int held = -1;
	std::string ignored;
	std::string key;
	if (ProbeDisplay(name.c_str(), kDisplayAnswerTimeout, &ignored, &held) == B_OK) {
		key = SocketServerKey(held);
		close(held);
	}
	return key.empty() ? XAddressKey(name) : key;
}

}	// namespace BPrivate
