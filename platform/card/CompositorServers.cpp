#include "CompositorServers.h"

#include "ScreenServer.h"

#include <systemd/sd-bus.h>
#include <wayland-client.h>

namespace BPrivate {

namespace {

const uint64_t kBusTimeoutUs = 2000000;

}	// namespace


std::string
WaylandServerKey()
{
	std::string key;
	if (wl_display* display = wl_display_connect(nullptr)) {
		key = SocketServerKey(wl_display_get_fd(display));
		wl_display_disconnect(display);
	}
	return key;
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
			key = ProcessServerKey(pid);
		sd_bus_creds_unref(creds);
		sd_bus_flush_close_unref(bus);
	}
	return key;
}

}	// namespace BPrivate
