/*
 * Places a menu on the screen and answers which of its items can be pointed at or reached with the
 * arrows. LayOutMenu measures the items once and fixes the frame; the lookups then convert between
 * screen and layout coordinates through that frame's top-left, and both mouse and keyboard lookups
 * accept an item only if IsChoosable does.
 */
#include "OpenMenu.h"

#include "render/Look.h"

#include <algorithm>

namespace BPrivate {

namespace {

// Moves the menu left and up as far as needed to keep it on screen, but never past the
// screen's left or top edge: a menu taller than the screen hangs off its bottom.
BPoint
KeepOnScreen(BPoint where, BRect bounds, BRect screen)
{
	BPoint result = where;
	// With the screen's right edge at 1023 and a menu of Width() 200, an x of 900 becomes 823.
	if (result.x + bounds.Width() > screen.right)
		result.x = std::max(screen.left, screen.right - bounds.Width());
	if (result.y + bounds.Height() > screen.bottom)
		result.y = std::max(screen.top, screen.bottom - bounds.Height());
	return result;
}

}	// namespace


std::vector<MenuItemLook>
MenuItemLooks(const MenuState& menu)
{
	std::vector<MenuItemLook> looks;
	for (const ItemState& item : menu.items)
		looks.push_back({item.label, item.separator, item.enabled && menu.enabled, item.marked});
	return looks;
}


OpenMenu
LayOutMenu(int32 token, const MenuState& menu, BPoint where, BRect screen)
{
	OpenMenu open;
	open.token = token;
	open.menu = menu;
	open.layout = std::make_shared<const MenuLayout>(MeasureMenu(MenuItemLooks(menu), 0));
	BPoint origin = KeepOnScreen(where, open.layout->bounds, screen);
	open.frame = open.layout->bounds.OffsetByCopy(origin.x, origin.y);
	open.shown = open.frame & screen;
	// A menu placed wholly off the screen has no visible part, so the whole frame stands in and
	// `shown` is not left an invalid intersection.
	if (!open.shown.IsValid())
		open.shown = open.frame;
	// Comes after the menu is copied, since the search reads its items; without a key the
	// highlight stays -1.
	if (menu.byKeyboard)
		open.highlight = open.KeyboardStart();
	return open;
}


bool
OpenMenu::IsChoosable(int32 index) const
{
	if (index < 0 || size_t(index) >= menu.items.size())
		return false;
	const ItemState& item = menu.items[size_t(index)];
	return menu.enabled && item.enabled && !item.separator;
}


BRect
OpenMenu::ItemFrame(int32 index) const
{
	if (layout == nullptr || index < 0 || size_t(index) >= layout->itemFrames.size())
		return BRect();
	return layout->itemFrames[size_t(index)].OffsetByCopy(frame.left, frame.top);
}


int32
OpenMenu::KeyboardStart() const
{
	for (size_t i = 0; i < menu.items.size(); i++) {
		if (menu.items[i].marked && IsChoosable(int32(i)))
			return int32(i);
	}
	return NextChoosable(1);
}


int32
OpenMenu::ChoosableAt(BPoint where) const
{
	if (layout == nullptr)
		return -1;
	int32 index = layout->ItemAt(BPoint(where.x - frame.left, where.y - frame.top));
	return IsChoosable(index) ? index : -1;
}


int32
OpenMenu::NextChoosable(int32 direction) const
{
	int32 count = int32(menu.items.size());
	int32 index = highlight;
	// Starts one step outside the list, so that the first step lands on item 0 going down or on
	// the last item going up. The search does not wrap round.
	if (index < 0)
		index = direction > 0 ? -1 : count;
	for (index += direction; index >= 0 && index < count; index += direction) {
		if (IsChoosable(index))
			return index;
	}
	return highlight;
}

}	// namespace BPrivate
