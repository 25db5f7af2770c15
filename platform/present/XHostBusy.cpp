// The busy pointer over the host's windows: the X cursor "watch" from the server's cursor
// font, named so that whoever asks the X server which cursor shows learns it, set on each X
// window whose platform window is busy and taken off again when it is not.
#include "XHostPresenter.h"

#include <xcb/xfixes.h>

#include <algorithm>
#include <cstring>

namespace BPrivate {

namespace {

// The glyph of the watch in the standard cursor font, and its mask after it.
const uint16 kWatchGlyph = 150;
const char* const kWatchName = "watch";

}	// namespace


void
XHostPresenter::ShowBusy(const std::vector<BusyWindow>& windows)
{
	for (HostWindow& host : fWindows) {
		bool busy = std::any_of(windows.begin(), windows.end(),
			[&](const BusyWindow& window) { return window.token == host.token; });
		if (busy == host.busy)
			continue;
		host.busy = busy;
		uint32 cursor = busy ? _BusyCursor() : uint32(XCB_CURSOR_NONE);
		xcb_change_window_attributes(fConnection, host.id, XCB_CW_CURSOR, &cursor);
	}
}


xcb_cursor_t
XHostPresenter::_BusyCursor()
{
	if (fBusyCursor != XCB_CURSOR_NONE)
		return fBusyCursor;
	xcb_font_t font = xcb_generate_id(fConnection);
	xcb_open_font(fConnection, font, uint16(strlen("cursor")), "cursor");
	fBusyCursor = xcb_generate_id(fConnection);
	xcb_create_glyph_cursor(fConnection, fBusyCursor, font, font, kWatchGlyph,
		kWatchGlyph + 1, 0, 0, 0, 0xffff, 0xffff, 0xffff);
	xcb_close_font(fConnection, font);
	// The extension takes requests only from a client that told it its version.
	free(xcb_xfixes_query_version_reply(fConnection,
		xcb_xfixes_query_version(fConnection, XCB_XFIXES_MAJOR_VERSION,
			XCB_XFIXES_MINOR_VERSION), nullptr));
	xcb_xfixes_set_cursor_name(fConnection, fBusyCursor, uint16(strlen(kWatchName)),
		kWatchName);
	return fBusyCursor;
}

}	// namespace BPrivate
