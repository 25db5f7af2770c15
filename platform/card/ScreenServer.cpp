#include "ScreenServer.h"

#include "support/DisplayProbe.h"

#include <systemd/sd-bus.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace BPrivate {

namespace {

const uint64_t kBusTimeoutUs = 2000000;


std::string
PidKey(pid_t pid)
{
	return pid > 0 ? "pid-" + std::to_string(pid) : "";
}


// The process at the other end of a local socket; "" for any other socket.
std::string
PeerKey(int socket)
{
	ucred peer = {};
	socklen_t length = sizeof(peer);
	if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
		return "";
	return PidKey(peer.pid);
}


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
XServerKey(const std::string& display)
{
	std::string name = display.empty() ? Variable("DISPLAY") : display;
	int held = -1;
	std::string ignored;
	std::string key;
	if (ProbeDisplay(name.c_str(), kDisplayAnswerTimeout, &ignored, &held) == B_OK) {
		key = PeerKey(held);
		close(held);
	}
	return key.empty() ? XAddressKey(name) : key;
}


std::string
WaylandServerKey()
{
	std::string key;
	if (wl_display* display = wl_display_connect(nullptr)) {
		key = PeerKey(wl_display_get_fd(display));
		wl_display_disconnect(display);
	}
	return key.empty() ? "wayland-" + Variable("WAYLAND_DISPLAY") : key;
}


std::string
MutterServerKey()
{
	std::string key;
	sd_bus* bus = nullptr;
	if (sd_bus_open_user(&bus) >= 0) {
		sd_bus_set_method_call_timeout(bus, kBusTimeoutUs);
		sd_bus_creds* creds = nullptr;
		pid_t pid = 0;
		if (sd_bus_get_name_creds(bus, "org.gnome.Mutter.DisplayConfig", SD_BUS_CREDS_PID,
				&creds) >= 0 && sd_bus_creds_get_pid(creds, &pid) >= 0)
			key = PidKey(pid);
		sd_bus_creds_unref(creds);
		sd_bus_flush_close_unref(bus);
	}
	return key.empty() ? "mutter-" + Variable("DBUS_SESSION_BUS_ADDRESS") : key;
}

}	// namespace BPrivate
