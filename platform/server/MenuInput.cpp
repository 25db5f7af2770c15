// The open menu's share of input routing: it takes every event while it is open.
#include "InputRouter.h"

#include "ServerMessages.h"

#include <AppDefs.h>

namespace BPrivate {

void
InputRouter::OpenMenu(BPrivate::OpenMenu menu)
{
	if (fMenu)
		DismissMenu();
	fMenu = std::move(menu);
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
	switch (event.kind) {
		case InputEvent::kMouseMoved:
			if (index == fMenu->highlight)
				return false;
			fMenu->highlight = index;
			return true;
		case InputEvent::kMouseDown:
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
	switch (event.bytes[0]) {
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


void
InputRouter::_Choose(int32 index)
{
	StackedWindow* owner = fWindows.Find(fMenu->token);
	if (owner != nullptr)
		owner->client->PostFromServer(MakeMenuChosen(fMenu->menu.id, index));
	fMenu.reset();
}

}	// namespace BPrivate

