// The X desktop's events as the server's: pointer and keys in screen coordinates, tagged
// with the platform window they came through; focus, moves and close requests as news of
// that window; exposures answered from the window's last frame.
#include "XHostPresenter.h"

#include "XHostImage.h"

#include <AppDefs.h>

#include <climits>

namespace BPrivate {

namespace {

// The focus events that say where the keyboard really went, not a grab's passing change.
bool
IsRealFocusChange(uint8 mode, uint8 detail)
{
	return (mode == XCB_NOTIFY_MODE_NORMAL || mode == XCB_NOTIFY_MODE_WHILE_GRABBED)
		&& detail != XCB_NOTIFY_DETAIL_POINTER && detail != XCB_NOTIFY_DETAIL_INFERIOR;
}


uint32
Modifiers(uint16 state)
{
	uint32 modifiers = 0;
	if ((state & XCB_MOD_MASK_SHIFT) != 0)
		modifiers |= B_SHIFT_KEY;
	if ((state & XCB_MOD_MASK_1) != 0)
		modifiers |= B_COMMAND_KEY;
	if ((state & XCB_MOD_MASK_CONTROL) != 0)
		modifiers |= B_CONTROL_KEY;
	return modifiers;
}


uint32
Buttons(uint16 state)
{
	return ((state & XCB_BUTTON_MASK_1) != 0 ? B_PRIMARY_MOUSE_BUTTON : 0)
		| ((state & XCB_BUTTON_MASK_3) != 0 ? B_SECONDARY_MOUSE_BUTTON : 0);
}


uint32
ButtonBit(uint8 button)
{
	switch (button) {
		case XCB_BUTTON_INDEX_1:
			return B_PRIMARY_MOUSE_BUTTON;
		case XCB_BUTTON_INDEX_3:
			return B_SECONDARY_MOUSE_BUTTON;
		default:
			return 0;
	}
}

}	// namespace


void
XHostPresenter::_Handle(xcb_generic_event_t* event,
	const std::function<void(const InputEvent&)>& input)
{
	bool synthetic = (event->response_type & 0x80) != 0;
	switch (event->response_type & 0x7f) {
		case XCB_BUTTON_PRESS:
		case XCB_BUTTON_RELEASE:
		case XCB_MOTION_NOTIFY:
			_Pointer(event, input);
			break;
		case XCB_KEY_PRESS:
		case XCB_KEY_RELEASE:
			_Key(event, input);
			break;
		case XCB_FOCUS_IN:
		case XCB_FOCUS_OUT:
			_Focus(event, input);
			break;
		case XCB_EXPOSE:
			_Exposed(*reinterpret_cast<xcb_expose_event_t*>(event));
			break;
		case XCB_CONFIGURE_NOTIFY:
		{
			auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
			HostWindow* host = _FindId(configure->window);
			// Once a window manager framed the window, only its synthetic notices give the
			// place on the screen; the others are relative to its frame.
			if (host != nullptr && (synthetic || !host->reparented))
				_Configured(*configure, input);
			break;
		}
		case XCB_REPARENT_NOTIFY:
		{
			auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
			if (HostWindow* host = _FindId(reparent->window))
				host->reparented = reparent->parent != fX->Screen().root;
			break;
		}
		case XCB_MAP_NOTIFY:
			_Mapped(*reinterpret_cast<xcb_map_notify_event_t*>(event));
			break;
		case XCB_DESTROY_NOTIFY:
			_Destroyed(*reinterpret_cast<xcb_destroy_notify_event_t*>(event), input);
			break;
		case XCB_CLIENT_MESSAGE:
		{
			auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
			int32 token = _TokenOf(message->window);
			if (message->type != fX->Atom(kAtomWmProtocols) || token < 0
				|| message->data.data32[0] != fX->Atom(kAtomWmDeleteWindow))
				break;
			InputEvent close;
			close.kind = InputEvent::kCloseRequested;
			close.window = token;
			input(close);
			break;
		}
	}
}


// A window that another client destroyed (ours are forgotten before they are destroyed) is
// made again at the next presentation; a program window's loss is its close box, as closing
// it through the window manager is.
void
XHostPresenter::_Destroyed(const xcb_destroy_notify_event_t& event,
	const std::function<void(const InputEvent&)>& input)
{
	HostWindow* host = _FindId(event.window);
	if (host == nullptr)
		return;
	InputEvent close;
	close.kind = InputEvent::kCloseRequested;
	close.window = host->token;
	bool alert = host->alert;
	fWindows.erase(fWindows.begin() + (host - fWindows.data()));
	if (!alert)
		input(close);
}


// The button and motion events share their layout up to the state.
void
XHostPresenter::_Pointer(xcb_generic_event_t* event,
	const std::function<void(const InputEvent&)>& input)
{
	auto* pointer = reinterpret_cast<xcb_button_press_event_t*>(event);
	uint8 type = event->response_type & 0x7f;
	InputEvent result;
	result.window = _TokenOf(pointer->event);
	result.where = BPoint(pointer->root_x, pointer->root_y);
	result.modifiers = Modifiers(pointer->state);
	result.buttons = Buttons(pointer->state);
	if (type == XCB_MOTION_NOTIFY)
		result.kind = InputEvent::kMouseMoved;
	else {
		uint32 bit = ButtonBit(pointer->detail);
		if (bit == 0)
			return;
		bool down = type == XCB_BUTTON_PRESS;
		result.kind = down ? InputEvent::kMouseDown : InputEvent::kMouseUp;
		result.buttons = down ? result.buttons | bit : result.buttons & ~bit;
		// Without a window manager nobody else gives a clicked window the keyboard.
		HostWindow* host = _FindId(pointer->event);
		if (down && host != nullptr && !host->reparented)
			xcb_set_input_focus(fConnection, XCB_INPUT_FOCUS_PARENT, host->id, pointer->time);
	}
	input(result);
}


void
XHostPresenter::_Key(xcb_generic_event_t* event,
	const std::function<void(const InputEvent&)>& input)
{
	auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
	InputEvent result;
	TypedKey typed = fX->Key(key->detail, key->state);
	if (typed.bytes.empty())
		return;
	result.bytes = typed.bytes;
	result.key = typed.functionKey;
	result.kind = (event->response_type & 0x7f) == XCB_KEY_PRESS
		? InputEvent::kKeyDown : InputEvent::kKeyUp;
	result.window = _TokenOf(key->event);
	result.modifiers = Modifiers(key->state);
	input(result);
}


void
XHostPresenter::_Focus(xcb_generic_event_t* event,
	const std::function<void(const InputEvent&)>& input)
{
	auto* focus = reinterpret_cast<xcb_focus_in_event_t*>(event);
	int32 token = _TokenOf(focus->event);
	if (token < 0 || !IsRealFocusChange(focus->mode, focus->detail))
		return;
	InputEvent result;
	result.kind = (event->response_type & 0x7f) == XCB_FOCUS_IN
		? InputEvent::kWindowActivated : InputEvent::kWindowDeactivated;
	result.window = token;
	input(result);
}


void
XHostPresenter::_Configured(const xcb_configure_notify_event_t& event,
	const std::function<void(const InputEvent&)>& input)
{
	HostWindow* host = _FindId(event.window);
	BPoint place(event.x, event.y);
	if (host == nullptr || place == host->placed)
		return;
	host->placed = place;
	InputEvent moved;
	moved.kind = InputEvent::kWindowMoved;
	moved.window = host->token;
	moved.where = place;
	input(moved);
}


void
XHostPresenter::_Exposed(const xcb_expose_event_t& event)
{
	int32 top = event.y;
	int32 bottom = event.y + event.height - 1;
	if (HostWindow* host = _FindId(event.window))
		_Show(*host, top, bottom);
	else if (fMenu && fMenu->id == event.window)
		PutRows(fConnection, fMenu->id, fContext, fX->Format(), fMenu->image, top, bottom);
}


// Without a window manager a new window would not get the keyboard; with one, it decides.
void
XHostPresenter::_Mapped(const xcb_map_notify_event_t& event)
{
	HostWindow* host = _FindId(event.window);
	if (host != nullptr && !host->reparented)
		xcb_set_input_focus(fConnection, XCB_INPUT_FOCUS_PARENT, host->id, XCB_CURRENT_TIME);
}


int32
XHostPresenter::_TokenOf(xcb_window_t id)
{
	HostWindow* host = _FindId(id);
	return host != nullptr ? host->token : -1;
}

}	// namespace BPrivate
