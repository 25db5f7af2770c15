// Input as the server delivers it to a window: pointer events go to the deepest shown view
// under the pointer (a release goes to the view that saw the press), keys to the focus, Tab
// and Shift+Tab move the focus among the enabled navigable controls and menu fields in
// reading order (FocusOrder.h), Enter presses the default button, F10 opens the key menu
// bar's first menu.
// Everything here runs on the window's thread with the window locked.
#include "WindowData.h"

#include "FocusOrder.h"
#include "MenuData.h"
#include "Platform.h"
#include "ViewData.h"

#include <AppDefs.h>
#include <Button.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>

#include <algorithm>
#include <cstring>

namespace BPrivate {

namespace {

bool
IsQueuedInput(uint32 what)
{
	return what == B_MOUSE_DOWN || what == B_MOUSE_UP || what == B_MOUSE_MOVED
		|| what == B_KEY_DOWN || what == B_KEY_UP || what == kMsgMenuChosen;
}

bool
AnyViewOwnsMenu(const std::vector<BView*>& views, const void* menu)
{
	for (const BView* view : views) {
		if (const BMenu* bar = dynamic_cast<const BMenu*>(view); bar != NULL
			&& ContainsMenu(*bar, menu))
			return true;
		const BMenuField* field = dynamic_cast<const BMenuField*>(view);
		if (field != NULL && field->Menu() != NULL && ContainsMenu(*field->Menu(), menu))
			return true;
		if (AnyViewOwnsMenu(ViewData::Of(view).fChildren, menu))
			return true;
	}
	return false;
}

}	// namespace


// What the user did before the application was asked to quit, and is still queued (input,
// and the messages of controls and menu items it invoked), would start something that the
// quit is to end.
bool
WindowData::DropsForQuit(BMessage* message) const
{
	void* source = NULL;
	bool fromUser = IsQueuedInput(message->what)
		|| message->FindPointer("source", &source) == B_OK;
	return fromUser && Platform::ApplicationQuitting();
}


bool
WindowData::DispatchInput(BMessage* message)
{
	switch (message->what) {
		case B_MOUSE_DOWN:
			_MouseDown(message);
			return true;
		case B_MOUSE_UP:
			_MouseUp(message);
			return true;
		case B_MOUSE_MOVED:
			_MouseMoved(message);
			return true;
		case B_KEY_DOWN:
			_KeyDown(message);
			return true;
		case B_KEY_UP:
			return true;
		case kMsgMenuClosed:
			_MenuClosed(message);
			return true;
		case kMsgMenuChosen:
			_MenuClosed(message);
			_MenuChosen(message);
			return true;
		case kMsgOpenBarMenu:
		{
			int32 index = -1, keyboard = 0;
			message->FindInt32("keyboard", &keyboard);
			if (fKeyMenuBar != NULL && message->FindInt32("index", &index) == B_OK)
				fKeyMenuBar->_OpenTitle(index, keyboard != 0);
			return true;
		}
		case kMsgWindowMoved:
		{
			BPoint where;
			if (message->FindPoint("where", &where) == B_OK)
				fWindow->MoveTo(where);
			return true;
		}
	}
	return false;
}


void
WindowData::_MouseDown(BMessage* message)
{
	BPoint where;
	if (message->FindPoint("where", &where) != B_OK)
		return;
	BView* view = fWindow->Bounds().Contains(where) ? ViewData::ViewAt(fChildren, where) : NULL;
	fMouseDownView = view;
	if (view != NULL)
		view->MouseDown(where - ViewData::WindowOffset(view));
}


void
WindowData::_MouseUp(BMessage* message)
{
	BPoint where;
	if (message->FindPoint("where", &where) != B_OK)
		return;
	BView* view = fMouseDownView;
	if (view == NULL && fWindow->Bounds().Contains(where))
		view = ViewData::ViewAt(fChildren, where);
	fMouseDownView = NULL;
	if (view != NULL)
		view->MouseUp(where - ViewData::WindowOffset(view));
}


void
WindowData::_MouseMoved(BMessage* message)
{
	BPoint where;
	if (message->FindPoint("where", &where) != B_OK)
		return;
	BView* view = fWindow->Bounds().Contains(where) ? ViewData::ViewAt(fChildren, where) : NULL;
	BView* previous = fMouseOverView;
	fMouseOverView = view;
	if (previous != NULL && previous != view) {
		previous->MouseMoved(where - ViewData::WindowOffset(previous), B_EXITED_VIEW, NULL);
	}
	if (view != NULL) {
		view->MouseMoved(where - ViewData::WindowOffset(view),
			view == previous ? B_INSIDE_VIEW : B_ENTERED_VIEW, NULL);
	}
}


void
WindowData::_KeyDown(BMessage* message)
{
	const char* bytes = NULL;
	if (message->FindString("bytes", &bytes) != B_OK || bytes[0] == '\0')
		return;
	int32 modifiers = 0;
	message->FindInt32("modifiers", &modifiers);
	bool single = bytes[1] == '\0';
	if (single && bytes[0] == B_TAB) {
		_Navigate((modifiers & B_SHIFT_KEY) != 0);
		return;
	}
	int32 key = 0;
	if (single && bytes[0] == B_FUNCTION_KEY && message->FindInt32("key", &key) == B_OK
		&& key == B_F10_KEY) {
		_OpenFirstBarMenu();
		return;
	}
	BView* target = fFocus;
	if (single && bytes[0] == B_ENTER && fDefaultButton != NULL
		&& fDefaultButton->IsEnabled() && !fDefaultButton->IsHidden())
		target = fDefaultButton;
	if (target != NULL)
		target->KeyDown(bytes, int32(strlen(bytes)));
}


void
WindowData::_Navigate(bool backward)
{
	std::vector<BView*> order = FocusOrder(fChildren);
	if (order.empty())
		return;
	size_t count = order.size();
	auto current = std::find(order.begin(), order.end(), fFocus);
	size_t next = backward ? count - 1 : 0;
	if (current != order.end()) {
		size_t index = size_t(current - order.begin());
		next = backward ? (index + count - 1) % count : (index + 1) % count;
	}
	order[next]->MakeFocus(true);
}


void
WindowData::_OpenFirstBarMenu()
{
	for (int32 index = 0; fKeyMenuBar != NULL && index < fKeyMenuBar->CountItems(); index++) {
		if (fKeyMenuBar->_OpenTitle(index, true))
			return;
	}
}


// The bar or field that showed the menu as open shows it closed again.
void
WindowData::_MenuClosed(BMessage* message)
{
	void* pointer = NULL;
	if (message->FindPointer("menu", &pointer) != B_OK || pointer != fOpenMenu)
		return;
	fOpenMenu = NULL;
	fNeedsDraw = true;
}


// The pointer comes from the server and is compared with the window's own menus before it is
// used: a menu deleted since it was opened is simply not found.
void
WindowData::_MenuChosen(BMessage* message)
{
	void* pointer = NULL;
	int32 index = -1;
	if (message->FindPointer("menu", &pointer) != B_OK
		|| message->FindInt32("index", &index) != B_OK || !_OwnsMenu(pointer))
		return;
	BMenu* menu = static_cast<BMenu*>(pointer);
	BMenuItem* item = menu->ItemAt(index);
	if (item == NULL || item->IsSeparator() || !item->IsEnabled() || item->Submenu() != NULL
		|| !menu->IsEnabled())
		return;
	if (menu->IsRadioMode())
		item->SetMarked(true);
	item->Invoke();
}


bool
WindowData::_OwnsMenu(const void* menu) const
{
	return menu != NULL && AnyViewOwnsMenu(fChildren, menu);
}

}	// namespace BPrivate
