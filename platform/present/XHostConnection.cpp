/*
 * Connects to an X server and reads what drawing and typing depend on: atoms, pixel format,
 * monitor rectangles and the keyboard map. Open probes the display, connects, picks the screen and
 * waits for the atoms before it hands out the object. The constructor sends the keyboard request
 * without waiting for it; the first Key call collects the reply, and the destructor discards it if
 * none did. Key then turns a keycode and modifier state into text, by way of the special keys or
 * the keysym's code point.
 */
#include "XHostConnection.h"

#include "support/DisplayProbe.h"

#include <AppDefs.h>

#include <xcb/randr.h>

#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace BPrivate {

namespace {

const char* const kAtomNames[kAtomCount] = {
	"WM_PROTOCOLS",
	"WM_DELETE_WINDOW",
	"UTF8_STRING",
	"_NET_WM_NAME",
	"_NET_WM_ICON",
	"_NET_WM_PID",
	"_NET_WM_WINDOW_TYPE",
	"_NET_WM_WINDOW_TYPE_NORMAL",
	"_NET_WM_WINDOW_TYPE_DIALOG",
	"_NET_WM_WINDOW_TYPE_POPUP_MENU",
	"_NET_WM_STATE",
	"_NET_WM_STATE_MODAL",
};

struct SpecialKey {
	uint32 keysym;
	char byte;
	// Tells apart keys that share B_FUNCTION_KEY as their byte; 0 for the rest.
	int32 functionKey = 0;
};

// Keys that type no character; ISO_Left_Tab is what Shift+Tab gives.
constexpr SpecialKey kSpecialKeys[] = {
	{0xff09, B_TAB},
	{0xfe20, B_TAB},
	{0xff0d, B_ENTER},
	{0xff8d, B_ENTER},
	{0xff1b, B_ESCAPE},
	{0xff08, B_BACKSPACE},
	{0xff51, B_LEFT_ARROW},
	{0xff52, B_UP_ARROW},
	{0xff53, B_RIGHT_ARROW},
	{0xff54, B_DOWN_ARROW},
	{0xffc7, B_FUNCTION_KEY, B_F10_KEY},
};


// The lead byte takes the top bits and each later byte six more: 0xe9 gives 0xc3 0xa9, and 0x20ac
// gives 0xe2 0x82 0xac.
std::string
Utf8(uint32 code)
{
	std::string text;
	if (code < 0x80)
		text += char(code);
	else if (code < 0x800) {
		text += char(0xc0 | code >> 6);
		text += char(0x80 | (code & 0x3f));
	} else if (code < 0x10000) {
		text += char(0xe0 | code >> 12);
		text += char(0x80 | (code >> 6 & 0x3f));
		text += char(0x80 | (code & 0x3f));
	} else {
		text += char(0xf0 | code >> 18);
		text += char(0x80 | (code >> 12 & 0x3f));
		text += char(0x80 | (code >> 6 & 0x3f));
		text += char(0x80 | (code & 0x3f));
	}
	return text;
}

}	// namespace


// True when a pixel lies in memory as blue, green, red and one byte outside the masks.
bool
XPixelFormat::IsNative() const
{
	return bitsPerPixel == 32 && redMask == 0xff0000 && greenMask == 0xff00
		&& blueMask == 0xff && lsbFirst;
}


// Latin-1 keysyms are their own code points; 0x01000000 + U is any other one.
std::string
KeysymText(uint32 keysym)
{
	if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
		return Utf8(keysym);
	// 0x010020ac becomes U+20AC. The upper bound keeps the code within the four bytes Utf8 can
	// write.
	if (keysym >= 0x01000100 && keysym <= 0x0110ffff)
		return Utf8(keysym - 0x01000000);
	return "";
}


std::unique_ptr<XHostConnection>
XHostConnection::Open(const std::string& display, std::string* error)
{
	// Serves the probe and the messages; xcb_connect looks up DISPLAY itself when given null.
	std::string name = display.empty() ? (std::getenv("DISPLAY") != nullptr
		? std::getenv("DISPLAY") : "") : display;
	int probe = -1;
	if (ProbeDisplay(name.c_str(), kDisplayAnswerTimeout, error, &probe) != B_OK)
		return nullptr;
	int screenNumber = 0;
	xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(),
		&screenNumber);
	close(probe);
	// xcb_connect returns an object even on failure, and that too has to be released with
	// xcb_disconnect.
	if (xcb_connection_has_error(connection)) {
		xcb_disconnect(connection);
		*error = "cannot connect to the X display \"" + name + "\"";
		return nullptr;
	}
	xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
	// The number comes from the display name, so ":0.1" takes one step; rem reaches 0 when the
	// server has fewer screens.
	for (int i = 0; i < screenNumber && screens.rem > 0; i++)
		xcb_screen_next(&screens);
	if (screens.rem == 0) {
		xcb_disconnect(connection);
		*error = "the X display \"" + name + "\" has no screen " + std::to_string(screenNumber);
		return nullptr;
	}
	std::unique_ptr<XHostConnection> result(new XHostConnection(connection, screens.data));
	// On failure the destructor of result closes the connection.
	if (!result->_InternAtoms(error))
		return nullptr;
	return result;
}


XHostConnection::XHostConnection(xcb_connection_t* connection, xcb_screen_t* screen)
	:
	fConnection(connection),
	fScreen(screen)
{
	const xcb_setup_t* setup = xcb_get_setup(connection);
	// Sent ahead so that Monitors need not start this query itself.
	xcb_prefetch_extension_data(connection, &xcb_randr_id);
	// The last argument is a count with both ends included: keycodes 8 to 255 make 248.
	fKeyboardCookie = xcb_get_keyboard_mapping(connection, setup->min_keycode,
		uint8(setup->max_keycode - setup->min_keycode + 1));
	fKeyboardAsked = true;
	_ReadFormat();
}


XHostConnection::~XHostConnection()
{
	if (fKeyboardAsked)
		xcb_discard_reply(fConnection, fKeyboardCookie.sequence);
	xcb_disconnect(fConnection);
}


bool
XHostConnection::_InternAtoms(std::string* error)
{
	// All requests go out before the first reply is awaited, which costs about one round trip
	// instead of one per atom.
	xcb_intern_atom_cookie_t cookies[kAtomCount];
	for (int i = 0; i < kAtomCount; i++)
		cookies[i] = xcb_intern_atom(fConnection, 0, uint16(strlen(kAtomNames[i])),
			kAtomNames[i]);
	bool complete = true;
	for (int i = 0; i < kAtomCount; i++) {
		xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(fConnection, cookies[i],
			nullptr);
		// The loop goes on after a missing reply, so that the remaining ones are still collected
		// and freed.
		complete = complete && reply != nullptr;
		fAtoms[i] = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
		free(reply);
	}
	if (!complete)
		*error = "the X display does not answer";
	return complete;
}


void
XHostConnection::_ReadFormat()
{
	const xcb_setup_t* setup = xcb_get_setup(fConnection);
	fFormat.depth = fScreen->root_depth;
	fFormat.lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
	for (xcb_format_iterator_t formats = xcb_setup_pixmap_formats_iterator(setup);
			formats.rem > 0; xcb_format_next(&formats)) {
		// Depth counts the bits that carry colour, not the storage: depth 24 is commonly kept in
		// 32 bits per pixel.
		if (formats.data->depth == fScreen->root_depth)
			fFormat.bitsPerPixel = formats.data->bits_per_pixel;
	}
	for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(fScreen);
			depths.rem > 0; xcb_depth_next(&depths)) {
		for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data);
				visuals.rem > 0; xcb_visualtype_next(&visuals)) {
			if (visuals.data->visual_id != fScreen->root_visual)
				continue;
			fFormat.redMask = visuals.data->red_mask;
			fFormat.greenMask = visuals.data->green_mask;
			fFormat.blueMask = visuals.data->blue_mask;
		}
	}
}


std::vector<BRect>
XHostConnection::Monitors()
{
	// BRect includes its right and bottom edges, so a width of 1920 spans 0 to 1919.
	BRect whole(0, 0, fScreen->width_in_pixels - 1, fScreen->height_in_pixels - 1);
	const xcb_query_extension_reply_t* randr = xcb_get_extension_data(fConnection,
		&xcb_randr_id);
	if (randr == nullptr || !randr->present)
		return {whole};
	// The 1 asks for active monitors only.
	xcb_randr_get_monitors_reply_t* reply = xcb_randr_get_monitors_reply(fConnection,
		xcb_randr_get_monitors(fConnection, fScreen->root, 1), nullptr);
	std::vector<BRect> monitors;
	if (reply != nullptr) {
		for (xcb_randr_monitor_info_iterator_t info
				= xcb_randr_get_monitors_monitors_iterator(reply);
				info.rem > 0; xcb_randr_monitor_info_next(&info)) {
			const xcb_randr_monitor_info_t& monitor = *info.data;
			if (monitor.width > 0 && monitor.height > 0)
				monitors.push_back(BRect(monitor.x, monitor.y, monitor.x + monitor.width - 1,
					monitor.y + monitor.height - 1));
		}
	}
	free(reply);
	// Without a usable monitor the whole screen stands in, so the result is never empty.
	if (monitors.empty())
		monitors.push_back(whole);
	return monitors;
}


TypedKey
XHostConnection::Key(xcb_keycode_t key, uint16 state)
{
	_TakeKeyboardMap();
	const xcb_setup_t* setup = xcb_get_setup(fConnection);
	if (fKeysymsPerKeycode == 0 || key < setup->min_keycode)
		return {};
	// The map is one flat array with a fixed number of keysyms per keycode: with a minimum of 8
	// and 7 per key, keycode 38 starts at 210.
	size_t first = size_t(key - setup->min_keycode) * fKeysymsPerKeycode;
	if (first >= fKeysyms.size())
		return {};
	// A key with nothing in its second column keeps its unshifted keysym under Shift.
	bool shifted = (state & XCB_MOD_MASK_SHIFT) != 0 && fKeysymsPerKeycode > 1
		&& fKeysyms[first + 1] != 0;
	uint32 keysym = fKeysyms[first + (shifted ? 1 : 0)];
	for (const SpecialKey& special : kSpecialKeys) {
		if (special.keysym == keysym)
			return {std::string(1, special.byte), special.functionKey};
	}
	return {KeysymText(keysym), 0};
}


void
XHostConnection::_TakeKeyboardMap()
{
	if (!fKeyboardAsked)
		return;
	// Cleared before the wait because a cookie's reply can be claimed once; after a failure the
	// map is not asked for again.
	fKeyboardAsked = false;
	xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(fConnection,
		fKeyboardCookie, nullptr);
	if (reply == nullptr)
		return;
	fKeysymsPerKeycode = reply->keysyms_per_keycode;
	const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply);
	// Copied, since the keysyms lie inside the reply freed below.
	fKeysyms.assign(keysyms, keysyms + xcb_get_keyboard_mapping_keysyms_length(reply));
	free(reply);
}

}	// namespace BPrivate
