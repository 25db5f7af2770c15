// The host's windows: made with every property a desktop reads (title, class, icon, process,
// close protocol, size and place hints, type, and for alerts the window they are modal for),
// kept at the size the platform window has, and showing its last frame.
#include "XHostPresenter.h"

#include "XHostImage.h"
#include "render/LookColors.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace BPrivate {

namespace {

enum {
	kUserPosition = 1,
	kProgramPosition = 4,
	kMinSize = 16,
	kMaxSize = 32,
	kWindowGravity = 512
};
const uint32 kStaticGravity = 10;

const uint32 kWindowEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY
	| XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_BUTTON_PRESS
	| XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION
	| XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
const uint32 kMenuEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS
	| XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;


uint16
Side(float length)
{
	return uint16(std::clamp(std::lround(length) + 1, 1L, long(SHRT_MAX)));
}


void
SetProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
	xcb_atom_t type, uint8 format, size_t count, const void* data)
{
	xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, format,
		uint32(count), data);
}


// _NET_WM_ICON: width, height, then the pixels as 0xAARRGGBB cardinals.
std::vector<uint32>
IconCardinals(const std::vector<uint8>& rgba)
{
	std::vector<uint32> icon;
	if (rgba.size() != size_t(kHostIconSize * kHostIconSize * 4))
		return icon;
	icon.push_back(uint32(kHostIconSize));
	icon.push_back(uint32(kHostIconSize));
	for (size_t i = 0; i < rgba.size(); i += 4)
		icon.push_back(uint32(rgba[i + 3]) << 24 | uint32(rgba[i]) << 16
			| uint32(rgba[i + 1]) << 8 | rgba[i + 2]);
	return icon;
}

}	// namespace


XHostPresenter::HostWindow*
XHostPresenter::_Find(int32 token)
{
	for (HostWindow& window : fWindows) {
		if (window.token == token)
			return &window;
	}
	return nullptr;
}


XHostPresenter::HostWindow*
XHostPresenter::_FindId(xcb_window_t id)
{
	for (HostWindow& window : fWindows) {
		if (window.id == id)
			return &window;
	}
	return nullptr;
}


// Nothing drawn into a window before the server maps it stays, so the first frame goes out
// with the Expose that the map brings.
void
XHostPresenter::_Create(const HostedWindow& window)
{
	HostWindow host;
	host.token = window.token;
	host.id = xcb_generate_id(fConnection);
	host.alert = window.alert;
	host.title = window.title;
	host.frame = window.frame;
	host.placed = window.alert ? _AlertPlace(window) : window.frame.LeftTop();
	host.shown = window.contents;
	uint32 values[] = {ScreenPixel(0xff000000 | kPanelColor.red << 16 | kPanelColor.green << 8
		| kPanelColor.blue, fX->Format()), XCB_GRAVITY_NORTH_WEST, kWindowEvents};
	xcb_create_window(fConnection, XCB_COPY_FROM_PARENT, host.id, fX->Screen().root,
		int16(host.placed.x), int16(host.placed.y), Side(window.frame.Width()),
		Side(window.frame.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
		fX->Screen().root_visual, XCB_CW_BACK_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK,
		values);
	_SetTitle(host.id, window.title);
	_SetSizeHints(host.id, window.frame.OffsetByCopy(host.placed.x - window.frame.left,
		host.placed.y - window.frame.top), true);
	_SetLook(host.id, window);
	xcb_map_window(fConnection, host.id);
	if (host.placed != window.frame.LeftTop()) {
		InputEvent moved;
		moved.kind = InputEvent::kWindowMoved;
		moved.window = window.token;
		moved.where = host.placed;
		fNews.push_back(moved);
	}
	fWindows.push_back(std::move(host));
}


// Only the size follows the platform window: its place is the desktop's. Every step of a
// resize is shown, each with its own pixels.
void
XHostPresenter::_Update(HostWindow& host, const HostedWindow& window)
{
	if (window.title != host.title) {
		host.title = window.title;
		_SetTitle(host.id, window.title);
	}
	for (const HostedStep& step : window.steps)
		_ShowStep(host, step.frame, step.contents);
	_ShowStep(host, window.frame, window.contents);
}


void
XHostPresenter::_ShowStep(HostWindow& host, BRect frame,
	const std::shared_ptr<const Pixmap>& contents)
{
	if (frame.Width() != host.frame.Width() || frame.Height() != host.frame.Height()) {
		_SetSizeHints(host.id, frame.OffsetByCopy(host.placed.x - frame.left,
			host.placed.y - frame.top), false);
		uint32 size[] = {Side(frame.Width()), Side(frame.Height())};
		xcb_configure_window(fConnection, host.id,
			XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
	}
	host.frame = frame;
	if (contents != host.shown) {
		host.shown = contents;
		_Show(host, 0, INT_MAX);
	}
}


void
XHostPresenter::_SetTitle(xcb_window_t id, const std::string& title)
{
	SetProperty(fConnection, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, title.size(),
		title.data());
	SetProperty(fConnection, id, fX->Atom(kAtomNetWmName), fX->Atom(kAtomUtf8String), 8,
		title.size(), title.data());
}


// The platform's windows here never let the user resize them, so the least and the largest
// size are the size; the static gravity puts the content itself, not the window manager's
// frame, at the place asked for.
void
XHostPresenter::_SetSizeHints(xcb_window_t id, BRect frame, bool place)
{
	uint32 width = Side(frame.Width());
	uint32 height = Side(frame.Height());
	uint32 hints[18] = {};
	hints[0] = kMinSize | kMaxSize | kWindowGravity
		| (place ? kUserPosition | kProgramPosition : 0);
	hints[1] = uint32(int32(frame.left));
	hints[2] = uint32(int32(frame.top));
	hints[3] = hints[5] = hints[7] = width;
	hints[4] = hints[6] = hints[8] = height;
	hints[17] = kStaticGravity;
	SetProperty(fConnection, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
		hints);
}


void
XHostPresenter::_SetLook(xcb_window_t id, const HostedWindow& window)
{
	static const char kClass[] = "bivisor-setup\0Bivisor-setup";
	SetProperty(fConnection, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
	xcb_atom_t protocols[] = {fX->Atom(kAtomWmDeleteWindow)};
	SetProperty(fConnection, id, fX->Atom(kAtomWmProtocols), XCB_ATOM_ATOM, 32, 1, protocols);
	uint32 pid = uint32(getpid());
	SetProperty(fConnection, id, fX->Atom(kAtomNetWmPid), XCB_ATOM_CARDINAL, 32, 1, &pid);
	char host[256] = {};
	if (gethostname(host, sizeof host - 1) == 0)
		SetProperty(fConnection, id, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8,
			strlen(host), host);
	// WM_HINTS: the window takes the keyboard focus and starts as a normal window.
	uint32 wmHints[9] = {1 | 2, 1, 1};
	SetProperty(fConnection, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, wmHints);
	std::vector<uint32> icon = IconCardinals(fLook.icon);
	if (!icon.empty())
		SetProperty(fConnection, id, fX->Atom(kAtomNetWmIcon), XCB_ATOM_CARDINAL, 32,
			icon.size(), icon.data());
	xcb_atom_t type = fX->Atom(window.alert ? kAtomNetWmWindowTypeDialog
		: kAtomNetWmWindowTypeNormal);
	SetProperty(fConnection, id, fX->Atom(kAtomNetWmWindowType), XCB_ATOM_ATOM, 32, 1, &type);
	HostWindow* owner = window.alert ? _Find(window.owner) : nullptr;
	if (owner == nullptr)
		return;
	SetProperty(fConnection, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
		&owner->id);
	xcb_atom_t modal = fX->Atom(kAtomNetWmStateModal);
	SetProperty(fConnection, id, fX->Atom(kAtomNetWmState), XCB_ATOM_ATOM, 32, 1, &modal);
}


// The centre of the monitor that holds the centre of the alert's program window (or of the
// alert, without one), kept inside that monitor.
BPoint
XHostPresenter::_AlertPlace(const HostedWindow& alert)
{
	BPoint centre((alert.frame.left + alert.frame.right) / 2,
		(alert.frame.top + alert.frame.bottom) / 2);
	if (HostWindow* owner = _Find(alert.owner))
		centre = owner->placed + BPoint(owner->frame.Width() / 2, owner->frame.Height() / 2);
	BRect monitor = MonitorAt(centre);
	BPoint place(std::floor((monitor.left + monitor.right - alert.frame.Width()) / 2),
		std::floor((monitor.top + monitor.bottom - alert.frame.Height()) / 2));
	return BPoint(std::max(place.x, monitor.left), std::max(place.y, monitor.top));
}


void
XHostPresenter::_Show(HostWindow& host, int32 top, int32 bottom)
{
	if (host.shown != nullptr)
		PutRows(fConnection, host.id, fContext, fX->Format(), *host.shown, top, bottom);
}


bool
XHostPresenter::_DestroyGone(const HostedScene& scene)
{
	auto gone = [&](const HostWindow& host) {
		return std::none_of(scene.windows.begin(), scene.windows.end(),
			[&](const HostedWindow& window) { return window.token == host.token; });
	};
	bool destroyed = false;
	for (const HostWindow& host : fWindows) {
		if (gone(host)) {
			xcb_destroy_window(fConnection, host.id);
			destroyed = true;
		}
	}
	fWindows.erase(std::remove_if(fWindows.begin(), fWindows.end(), gone), fWindows.end());
	return destroyed;
}


// A new menu gets a new pop-up; the pointer is grabbed for it so that a press anywhere on the
// screen comes here, while the program's own windows still get what happens over them.
void
XHostPresenter::_PresentMenu(const std::optional<HostedMenu>& menu)
{
	if (fMenu && (!menu || menu->generation != fMenu->generation))
		_CloseMenu();
	if (!menu)
		return;
	if (fMenu) {
		fMenu->image = menu->image;
		PutRows(fConnection, fMenu->id, fContext, fX->Format(), fMenu->image, 0, INT_MAX);
		return;
	}
	HostMenu open;
	open.id = xcb_generate_id(fConnection);
	open.generation = menu->generation;
	open.image = menu->image;
	uint32 values[] = {1, kMenuEvents};
	xcb_create_window(fConnection, XCB_COPY_FROM_PARENT, open.id, fX->Screen().root,
		int16(menu->frame.left), int16(menu->frame.top), Side(menu->frame.Width()),
		Side(menu->frame.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
		fX->Screen().root_visual, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
	xcb_atom_t type = fX->Atom(kAtomNetWmWindowTypePopupMenu);
	SetProperty(fConnection, open.id, fX->Atom(kAtomNetWmWindowType), XCB_ATOM_ATOM, 32, 1,
		&type);
	if (HostWindow* owner = _Find(menu->owner))
		SetProperty(fConnection, open.id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
			&owner->id);
	xcb_map_window(fConnection, open.id);
	xcb_grab_pointer_cookie_t grab = xcb_grab_pointer(fConnection, 1, open.id, kMenuEvents
		& ~XCB_EVENT_MASK_EXPOSURE, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
		XCB_NONE, XCB_CURRENT_TIME);
	xcb_discard_reply(fConnection, grab.sequence);
	fMenu = std::move(open);
}


void
XHostPresenter::_CloseMenu()
{
	if (!fMenu)
		return;
	xcb_ungrab_pointer(fConnection, XCB_CURRENT_TIME);
	xcb_destroy_window(fConnection, fMenu->id);
	fMenu.reset();
}

}	// namespace BPrivate
