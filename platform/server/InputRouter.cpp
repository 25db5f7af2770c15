#include "InputRouter.h"

#include "ServerMessages.h"
#include "support/Clock.h"

#include <AppDefs.h>
#include <Message.h>

#include <cmath>

namespace BPrivate {

namespace {

const bigtime_t kDoubleClickTime = 500000;
const float kDoubleClickSlop = 4;

}	// namespace


InputRouter::InputRouter(WindowStack& windows, std::optional<BPrivate::OpenMenu>& menu)
	:
	fWindows(windows),
	fMenu(menu)
{
}


bool
InputRouter::Route(const InputEvent& event)
{
	switch (event.kind) {
		case InputEvent::kMouseDown:
			return _MouseDown(event);
		case InputEvent::kMouseMoved:
			return _MouseMoved(event);
		case InputEvent::kMouseUp:
			return _MouseUp(event);
		case InputEvent::kKeyDown:
			if (!fMenu)
				return _Key(event);
			fMenuKeysDown++;
			return _MenuKey(event);
		case InputEvent::kKeyUp:
			// The release of a key the menu took goes nowhere, even once the menu closed.
			if (fMenuKeysDown > 0) {
				fMenuKeysDown--;
				return false;
			}
			return fMenu ? false : _Key(event);
		default:
			return _HostEvent(event);
	}
}


void
InputRouter::WindowRemoved(int32 token)
{
	if (fCaptureToken == token) {
		fCapture = kNoCapture;
		fCaptureToken = -1;
	}
	if (fMenu && fMenu->token == token)
		fMenu.reset();
}


int32
InputRouter::PressedCloseBox() const
{
	return fCapture == kCloseCapture && fInsideCloseBox ? fCaptureToken : -1;
}


bool
InputRouter::_MouseDown(const InputEvent& event)
{
	if (fMenu) {
		fCapture = kSwallowCapture;
		fCaptureToken = -1;
		return _MenuMouse(event);
	}
	StackedWindow* window = _PointerTarget(event);
	if (window == nullptr)
		return false;
	// BringToFront moves the entries, so the window is found again by its token.
	int32 token = window->token;
	fWindows.BringToFront(token);
	fWindows.Activate(token);
	window = fWindows.Find(token);
	_PressWindow(*window, HitTest(window->state, event.where), event);
	return true;
}


void
InputRouter::_PressWindow(StackedWindow& window, WindowPart part, const InputEvent& event)
{
	fCaptureToken = window.token;
	switch (part) {
		case kHitContent:
			fCapture = kWindowCapture;
			_PostMouse(window, B_MOUSE_DOWN, event);
			break;
		case kHitTab:
			fCapture = kDragCapture;
			fDragOffset = event.where - window.state.frame.LeftTop();
			break;
		case kHitCloseBox:
			fCapture = kCloseCapture;
			fInsideCloseBox = true;
			break;
		default:
			fCapture = kSwallowCapture;
			break;
	}
}


bool
InputRouter::_MouseMoved(const InputEvent& event)
{
	StackedWindow* captured = fWindows.Find(fCaptureToken);
	if (fMenu)
		return _MenuMouse(event);
	if (fCapture == kDragCapture && captured != nullptr) {
		captured->client->PostFromServer(MakeWindowMoved(event.where - fDragOffset));
		return false;
	}
	if (fCapture == kWindowCapture && captured != nullptr) {
		_PostMouse(*captured, B_MOUSE_MOVED, event);
		return false;
	}
	if (fCapture == kCloseCapture && captured != nullptr) {
		bool inside = CloseBoxFrame(captured->state).Contains(event.where);
		bool changed = inside != fInsideCloseBox;
		fInsideCloseBox = inside;
		return changed;
	}
	if (fCapture != kNoCapture)
		return false;
	StackedWindow* window = _PointerTarget(event);
	if (window != nullptr && HitTest(window->state, event.where) == kHitContent)
		_PostMouse(*window, B_MOUSE_MOVED, event);
	return false;
}


// The release ends the capture. A window that got the press gets the release even when the
// press opened a menu meanwhile; releasing over a menu item chooses it, so that pressing on
// a menu title, dragging to an item and letting go works as it does for a person.
bool
InputRouter::_MouseUp(const InputEvent& event)
{
	CaptureKind capture = fCapture;
	StackedWindow* captured = fWindows.Find(fCaptureToken);
	fCapture = kNoCapture;
	fCaptureToken = -1;
	if (capture == kWindowCapture && captured != nullptr)
		_PostMouse(*captured, B_MOUSE_UP, event);
	if (capture == kCloseCapture && captured != nullptr) {
		fInsideCloseBox = false;
		if (CloseBoxFrame(captured->state).Contains(event.where))
			captured->client->PostFromServer(new BMessage(B_QUIT_REQUESTED));
		return true;
	}
	// The release of the press that opened the menu, where it was pressed, only ends that
	// click: the menu may have been pushed over the point to stay on screen, and the item
	// under it was never pointed at. After a drag it chooses, as a release in the menu does.
	if (fMenu && capture == kWindowCapture && event.where == fLastDownWhere)
		return false;
	if (fMenu)
		return _MenuMouse(event);
	if (capture != kNoCapture)
		return false;
	StackedWindow* window = _PointerTarget(event);
	if (window != nullptr && HitTest(window->state, event.where) == kHitContent)
		_PostMouse(*window, B_MOUSE_UP, event);
	return false;
}


bool
InputRouter::_Key(const InputEvent& event)
{
	StackedWindow* window = fWindows.FrontmostAlert();
	if (window == nullptr)
		window = fWindows.Active();
	if (window == nullptr)
		return false;
	uint32 what = event.kind == InputEvent::kKeyDown ? B_KEY_DOWN : B_KEY_UP;
	_PostInput(*window, MakeKeyMessage(what, event));
	return false;
}


StackedWindow*
InputRouter::_PointerTarget(const InputEvent& event)
{
	StackedWindow* alert = fWindows.FrontmostAlert();
	if (event.window >= 0) {
		StackedWindow* window = fWindows.Find(event.window);
		return alert == nullptr || alert == window ? window : nullptr;
	}
	if (alert == nullptr)
		return fWindows.WindowAt(event.where);
	return HitTest(alert->state, event.where) != kHitNothing ? alert : nullptr;
}


void
InputRouter::_PostMouse(StackedWindow& window, uint32 what, const InputEvent& event)
{
	int32 clicks = what == B_MOUSE_DOWN ? _CountClicks(window.token, event.where) : 0;
	_PostInput(window, MakeMouseMessage(what, event, window.state.frame.LeftTop(), clicks));
}


void
InputRouter::_PostInput(StackedWindow& window, BMessage* message)
{
	if (!window.inputWaitingSince)
		window.inputWaitingSince = std::chrono::steady_clock::now();
	window.client->PostFromServer(message);
}


int32
InputRouter::_CountClicks(int32 token, BPoint where)
{
	bigtime_t now = Clock::Default().Now();
	bool again = token == fLastDownToken && now - fLastDownTime <= kDoubleClickTime
		&& std::fabs(where.x - fLastDownWhere.x) <= kDoubleClickSlop
		&& std::fabs(where.y - fLastDownWhere.y) <= kDoubleClickSlop;
	fClicks = again ? fClicks + 1 : 1;
	fLastDownToken = token;
	fLastDownWhere = where;
	fLastDownTime = now;
	return fClicks;
}

}	// namespace BPrivate
