/*
 * Looks at an X display over one xcb connection. Questions are blocking round trips whose replies
 * Own frees, while requests without a reply are queued and need a flush to leave. Events are
 * handled in WaitUntil alone, which passes them to _Take; that notes reparented windows and the
 * sizes of watched ones, and the caller's condition reads those notes. So Watch has to come before
 * the change of size a test wants to see, and the notes grow only while a WaitUntil runs.
 */
#include "XClient.h"

#include <poll.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace xdesktop {

namespace {

// xcb allocates replies with malloc, so they must be released with free, not delete.
template<typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&free)>;

// A null reply makes an empty pointer, on which free is not called, so callers just compare with
// nullptr.
template<typename Reply>
Owned<Reply>
Own(Reply* reply)
{
	return Owned<Reply>(reply, &free);
}

}	// namespace


XClient::XClient(const std::string& display)
	:
	fConnection(xcb_connect(display.c_str(), nullptr))
{
	// xcb_connect does not return null on failure: it gives a connection object in an error state,
	// which has to be asked for.
	if (xcb_connection_has_error(fConnection))
		throw std::runtime_error("cannot connect to " + display);
	fRoot = xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data->root;
	// On the root this selects notices about its direct children, among them the reparenting by
	// which a window manager puts a window in its frame.
	uint32 mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
	xcb_change_window_attributes(fConnection, fRoot, XCB_CW_EVENT_MASK, &mask);
	xcb_flush(fConnection);
}


XClient::~XClient()
{
	xcb_disconnect(fConnection);
}


void
XClient::Watch(xcb_window_t window)
{
	// A client has one event mask per window and a new one replaces it, so all kinds are selected
	// together. Property and focus events are not recorded; they only wake WaitUntil to ask its
	// condition again.
	uint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE
		| XCB_EVENT_MASK_FOCUS_CHANGE;
	xcb_change_window_attributes(fConnection, window, XCB_CW_EVENT_MASK, &mask);
	xcb_flush(fConnection);
	// Creates an empty list if there is none: _Take records sizes only for windows that have an
	// entry here. Watching again keeps the sizes so far.
	fSizes[window];
}


BRect
XClient::ContentFrame(xcb_window_t window)
{
	// The geometry's own x and y are relative to the parent, which may be a window manager's
	// frame, so only width and height are used and the place comes from translating the window's
	// 0, 0 to the root.
	auto geometry = Own(xcb_get_geometry_reply(fConnection,
		xcb_get_geometry(fConnection, window), nullptr));
	auto origin = Own(xcb_translate_coordinates_reply(fConnection,
		xcb_translate_coordinates(fConnection, window, fRoot, 0, 0), nullptr));
	if (geometry == nullptr || origin == nullptr)
		return BRect();
	// Right and bottom lie inside a BRect: a window 100 wide at x 20 spans 20 to 119.
	return BRect(origin->dst_x, origin->dst_y, origin->dst_x + geometry->width - 1,
		origin->dst_y + geometry->height - 1);
}


std::vector<std::string>
XClient::Property(xcb_window_t window, const std::string& name)
{
	// Reads at most 1024 units of four bytes; a longer property is cut there.
	auto reply = Own(xcb_get_property_reply(fConnection, xcb_get_property(fConnection, 0,
		window, _Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
	std::vector<std::string> values;
	// A property that does not exist has format 0, so it gives an empty list, as one of 8-bit text
	// does.
	if (reply == nullptr || reply->format != 32)
		return values;
	const uint32* items = static_cast<const uint32*>(xcb_get_property_value(reply.get()));
	// The length is in bytes: 12 bytes are three items.
	for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; i++)
		values.push_back(reply->type == XCB_ATOM_ATOM ? _AtomName(items[i])
			: std::to_string(items[i]));
	return values;
}


bool
XClient::IsMapped(xcb_window_t window)
{
	auto attributes = Own(xcb_get_window_attributes_reply(fConnection,
		xcb_get_window_attributes(fConnection, window), nullptr));
	// Viewable means that every ancestor is mapped too, so a mapped window inside an unmapped
	// frame gives false.
	return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}


xcb_window_t
XClient::Focus()
{
	auto focus = Own(xcb_get_input_focus_reply(fConnection, xcb_get_input_focus(fConnection),
		nullptr));
	return focus != nullptr ? focus->focus : xcb_window_t(XCB_NONE);
}


uint32
XClient::PixelAt(int x, int y)
{
	// An image of the root includes the windows visible on it, so this is what the screen shows at
	// that point.
	auto image = Own(xcb_get_image_reply(fConnection, xcb_get_image(fConnection,
		XCB_IMAGE_FORMAT_Z_PIXMAP, fRoot, int16(x), int16(y), 1, 1, ~0u), nullptr));
	if (image == nullptr)
		throw std::runtime_error("the X server gave no image of the screen");
	const uint8* data = xcb_get_image_data(image.get());
	uint32 pixel = 0;
	// Joins the bytes from last to first, the lowest byte being first in memory: 34 12 00 00
	// becomes 0x1234.
	for (int i = std::min(xcb_get_image_data_length(image.get()), 4) - 1; i >= 0; i--)
		pixel = pixel << 8 | data[i];
	// Drops padding and unused bits above the colour, so that pixels can be compared as plain
	// numbers.
	return image->depth <= 16 ? pixel & 0xffff : pixel & 0xffffff;
}


std::optional<BRect>
XClient::PopUp()
{
	auto tree = Own(xcb_query_tree_reply(fConnection, xcb_query_tree(fConnection, fRoot),
		nullptr));
	if (tree == nullptr)
		return std::nullopt;
	xcb_window_t* children = xcb_query_tree_children(tree.get());
	// Children come in stacking order from the bottom, so of several pop-ups the lowest is
	// returned. Window managers leave override-redirect windows unframed, which keeps them direct
	// children of the root.
	for (int i = 0; i < xcb_query_tree_children_length(tree.get()); i++) {
		auto attributes = Own(xcb_get_window_attributes_reply(fConnection,
			xcb_get_window_attributes(fConnection, children[i]), nullptr));
		if (attributes != nullptr && attributes->override_redirect
			&& attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
			// Width() is one less than the number of pixels, so a window must be at least 12
			// pixels each way to count.
			BRect frame = ContentFrame(children[i]);
			// Window managers keep small override-redirect windows of their own.
			if (frame.Width() > 10 && frame.Height() > 10)
				return frame;
		}
	}
	return std::nullopt;
}


bool
XClient::WindowManagerFrames(int timeoutSeconds)
{
	xcb_window_t probe = xcb_generate_id(fConnection);
	// Selected as the window is created, before it is mapped, so its reparenting cannot be missed.
	uint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
	xcb_create_window(fConnection, XCB_COPY_FROM_PARENT, probe, fRoot, 0, 0, 10, 10, 0,
		XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
	xcb_map_window(fConnection, probe);
	xcb_flush(fConnection);
	bool framed = WaitUntil([&] {
		return std::find(fReparented.begin(), fReparented.end(), probe) != fReparented.end();
	}, timeoutSeconds);
	// The probe goes away whether it was framed or the time ran out.
	xcb_destroy_window(fConnection, probe);
	xcb_flush(fConnection);
	return framed;
}


std::string
XClient::CursorName()
{
	if (!fFollowsCursor) {
		// XFixes wants the version agreed before its other requests; the answer itself is not
		// needed, only freed.
		free(xcb_xfixes_query_version_reply(fConnection, xcb_xfixes_query_version(fConnection,
			XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
		xcb_xfixes_select_cursor_input(fConnection, fRoot,
			XCB_XFIXES_CURSOR_NOTIFY_MASK_DISPLAY_CURSOR);
		fFollowsCursor = true;
	}
	auto reply = Own(xcb_xfixes_get_cursor_image_and_name_reply(fConnection,
		xcb_xfixes_get_cursor_image_and_name(fConnection), nullptr));
	if (reply == nullptr)
		return "";
	// The name in the reply has no terminating zero, so its length must be passed.
	return std::string(xcb_xfixes_get_cursor_image_and_name_name(reply.get()),
		size_t(xcb_xfixes_get_cursor_image_and_name_name_length(reply.get())));
}


void
XClient::RequestClose(xcb_window_t window)
{
	xcb_client_message_event_t message = {};
	// The close protocol is a WM_PROTOCOLS message with WM_DELETE_WINDOW as its first item and a
	// time as its second.
	message.response_type = XCB_CLIENT_MESSAGE;
	message.format = 32;
	message.window = window;
	message.type = _Atom("WM_PROTOCOLS");
	message.data.data32[0] = _Atom("WM_DELETE_WINDOW");
	message.data.data32[1] = XCB_CURRENT_TIME;
	// With an empty event mask the server sends the message to the client that created the window.
	// Nothing here waits for the answer.
	xcb_send_event(fConnection, 0, window, XCB_EVENT_MASK_NO_EVENT,
		reinterpret_cast<const char*>(&message));
	xcb_flush(fConnection);
}


bool
XClient::WaitUntil(const std::function<bool()>& done, int timeoutSeconds)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
	while (!done()) {
		// The round trips of `done` may have read events that poll would no longer see.
		bool queued = false;
		while (xcb_generic_event_t* event = xcb_poll_for_queued_event(fConnection)) {
			_Take(event);
			free(event);
			queued = true;
		}
		// The events just taken may have made the condition true, so it is asked again before any
		// sleep.
		if (queued)
			continue;
		auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline
			- std::chrono::steady_clock::now()).count();
		if (left <= 0)
			return false;
		pollfd reader = {xcb_get_file_descriptor(fConnection), POLLIN, 0};
		// The result is not needed: after a wake-up or a timeout alike, the loop asks the
		// condition first and then looks at the deadline.
		poll(&reader, 1, int(left));
		while (xcb_generic_event_t* event = xcb_poll_for_event(fConnection)) {
			_Take(event);
			free(event);
		}
	}
	return true;
}


// A size is counted when it differs from the last one: a move brings a notice too.
void
XClient::_Take(xcb_generic_event_t* event)
{
	// The top bit marks events sent by another client. Without it, a window manager's own
	// configure notices count like the server's.
	uint8 type = event->response_type & 0x7f;
	if (type == XCB_REPARENT_NOTIFY)
		fReparented.push_back(reinterpret_cast<xcb_reparent_notify_event_t*>(event)->window);
	if (type != XCB_CONFIGURE_NOTIFY)
		return;
	auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
	auto sizes = fSizes.find(configure->window);
	// The root's selection brings a second notice of the same change, with the root as its event
	// window; only the watched window's own is used.
	if (sizes == fSizes.end() || configure->event != configure->window)
		return;
	BPoint size(configure->width, configure->height);
	// Notices of 800x600, 800x600 and 640x480 leave two entries.
	if (sizes->second.empty() || sizes->second.back() != size)
		sizes->second.push_back(size);
}


xcb_atom_t
XClient::_Atom(const std::string& name)
{
	// The 0 makes the server create an atom that does not exist yet, so a new name still gets a
	// valid one.
	auto reply = Own(xcb_intern_atom_reply(fConnection, xcb_intern_atom(fConnection, 0,
		uint16(name.size()), name.c_str()), nullptr));
	return reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}


std::string
XClient::_AtomName(xcb_atom_t atom)
{
	auto reply = Own(xcb_get_atom_name_reply(fConnection, xcb_get_atom_name(fConnection, atom),
		nullptr));
	if (reply == nullptr)
		return "";
	return std::string(xcb_get_atom_name_name(reply.get()),
		size_t(xcb_get_atom_name_name_length(reply.get())));
}

}	// namespace xdesktop
