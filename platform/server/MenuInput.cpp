// The open menu's share of input routing: it takes every event while it is open. While the
// open menu is one of a menu bar's, the bar's other titles take part as on a desktop: a hover
// or a press on another title, or Left and Right, ask the window to open that title's menu
// instead (kMsgOpenBarMenu); a press on the open menu's own title, or F10, closes it.
#include "InputRouter.h"

#include "ServerMessages.h"

#include <AppDefs.h>
#include <Message.h>

namespace BPrivate {

namespace {

const ViewState*
FindBarOf(const std::vector<ViewState>& views, const void* menu)
{
	for (const ViewState& view : views) {
		if (view.isMenuBar) {
			for (const ItemState& title : view.menu.items) {
				if (title.submenu == menu)
					return &view;
			}
		}
		if (const ViewState* found = FindBarOf(view.children, menu))
			return found;
	}
	return nullptr;
}


int32
OpenTitle(const std::vector<ItemState>& titles, const void* menu)
{
	for (size_t index = 0; index < titles.size(); index++) {
		if (titles[index].submenu == menu)
			return int32(index);
	}
	return -1;
}


int32
TitleAt(const std::vector<ItemState>& titles, BPoint where)
{
	for (size_t index = 0; index < titles.size(); index++) {
		if (titles[index].screenFrame.Contains(where))
			return int32(index);
	}
	return -1;
}


// The next title from `from` in a direction that can open a menu, round the bar; -1 when no
// other can.
int32
NextTitle(const std::vector<ItemState>& titles, int32 from, int32 direction)
{
	int32 count = int32(titles.size());
	for (int32 step = 1; step < count; step++) {
		int32 index = ((from + direction * step) % count + count) % count;
		if (titles[size_t(index)].enabled && titles[size_t(index)].submenu != nullptr)
			return index;
	}
	return -1;
}

}	// namespace

void
InputRouter::OpenMenu(BPrivate::OpenMenu menu)
{
	if (fMenu)
		DismissMenu();
	fMenu = std::move(menu);
	fRequestedTitle = -1;
}


void
InputRouter::DismissMenu()
{
	if (!fMenu)
		return;
	StackedWindow* owner = fWindows.Find(fMenu->token);
	if (owner != nullptr)
		owner->client->PostFromServer(MakeMenuClosed(fMenu->menu.id));
	fMenu.reset();
}


// A press outside the menu closes it and goes no further; a release outside does nothing,
// since the release of the click that opened the menu lands on its title in the bar.
bool
InputRouter::_MenuMouse(const InputEvent& event)
{
	int32 index = fMenu->ChoosableAt(event.where);
	const std::vector<ItemState>* titles = _OpenMenuTitles();
	int32 open = titles != nullptr ? OpenTitle(*titles, fMenu->menu.id) : -1;
	int32 title = titles != nullptr ? TitleAt(*titles, event.where) : -1;
	switch (event.kind) {
		case InputEvent::kMouseMoved:
			if (title >= 0 && title != open && (*titles)[size_t(title)].enabled)
				_RequestTitle(title, false);
			if (index == fMenu->highlight)
				return false;
			fMenu->highlight = index;
			return true;
		case InputEvent::kMouseDown:
			if (title >= 0 && title != open && (*titles)[size_t(title)].enabled) {
				_RequestTitle(title, false);
				return false;
			}
			if (!fMenu->frame.Contains(event.where)) {
				DismissMenu();
				return true;
			}
			[[fallthrough]];
		default:
			if (index < 0)
				return false;
			_Choose(index);
			return true;
	}
}


bool
InputRouter::_MenuKey(const InputEvent& event)
{
	if (event.bytes.size() != 1)
		return false;
	const std::vector<ItemState>* titles = _OpenMenuTitles();
	switch (event.bytes[0]) {
		case B_LEFT_ARROW:
		case B_RIGHT_ARROW:
		{
			if (titles == nullptr)
				return false;
			int32 next = NextTitle(*titles, OpenTitle(*titles, fMenu->menu.id),
				event.bytes[0] == B_LEFT_ARROW ? -1 : 1);
			if (next >= 0)
				_RequestTitle(next, true);
			return false;
		}
		case B_FUNCTION_KEY:
			if (event.key != B_F10_KEY || titles == nullptr)
				return false;
			DismissMenu();
			return true;
		case B_UP_ARROW:
			fMenu->highlight = fMenu->NextChoosable(-1);
			return true;
		case B_DOWN_ARROW:
			fMenu->highlight = fMenu->NextChoosable(1);
			return true;
		case B_ENTER:
			if (fMenu->IsChoosable(fMenu->highlight))
				_Choose(fMenu->highlight);
			return true;
		case B_ESCAPE:
			DismissMenu();
			return true;
		default:
			return false;
	}
}


// The titles of the menu bar whose menu is open, or null when the open menu is not a bar's.
const std::vector<ItemState>*
InputRouter::_OpenMenuTitles()
{
	StackedWindow* owner = fWindows.Find(fMenu->token);
	if (owner == nullptr)
		return nullptr;
	const ViewState* bar = FindBarOf(owner->state.views, fMenu->menu.id);
	return bar != nullptr ? &bar->menu.items : nullptr;
}


// The window opens the menu itself, which replaces this one; a title already asked for is
// not asked for again while the window has yet to answer.
void
InputRouter::_RequestTitle(int32 index, bool byKeyboard)
{
	StackedWindow* owner = fWindows.Find(fMenu->token);
	if (owner == nullptr || index == fRequestedTitle)
		return;
	fRequestedTitle = index;
	BMessage* message = new BMessage(kMsgOpenBarMenu);
	message->AddInt32("index", index);
	message->AddInt32("keyboard", byKeyboard ? 1 : 0);
	owner->client->PostFromServer(message);
}


void
InputRouter::_Choose(int32 index)
{
	StackedWindow* owner = fWindows.Find(fMenu->token);
	if (owner != nullptr)
		owner->client->PostFromServer(MakeMenuChosen(fMenu->menu.id, index));
	fMenu.reset();
}

}	// namespace BPrivate

