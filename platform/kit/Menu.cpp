// BMenu and BPopUpMenu: a list of items that owns them (and, through them, their submenus).
// Items are added, removed and marked with the window locked, or before it is shown. A menu
// in radio mode keeps at most one item marked, whether the mark comes from code or from the
// user; a menu with "label from marked" is put in radio mode as well, as on the platform.
#include "MenuData.h"

#include "ViewData.h"

#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>

#include <algorithm>
#include <cstring>

BMenu::BMenu(const char* name, menu_layout layout)
	:
	BView(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fSuperitem(NULL),
	fOwner(NULL),
	fLayout(layout),
	fRadioMode(false),
	fLabelFromMarked(false),
	fEnabled(true)
{
	SetViewColor(BPrivate::kPanelColor);
}


BMenu::~BMenu()
{
	if (fSuperitem != NULL) {
		if (fSuperitem->fMenu != NULL)
			fSuperitem->fMenu->fSubmenuItems--;
		fSuperitem->fSubmenu = NULL;
	}
	std::vector<BMenuItem*> items;
	items.swap(fItems);
	fItemsByLabel.clear();
	for (BMenuItem* item : items) {
		item->fMenu = NULL;
		delete item;
	}
}


bool
BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}


bool
BMenu::AddItem(BMenuItem* item, int32 index)
{
	if (item == NULL || item->fMenu != NULL || index < 0 || index > CountItems())
		return false;
	fItems.insert(fItems.begin() + index, item);
	item->fMenu = this;
	_Index(item);
	if (item->IsMarked())
		_ItemMarked(item);
	_InvalidateShown();
	return true;
}


bool
BMenu::AddItem(BMenu* submenu)
{
	if (submenu == NULL || submenu == this || submenu->fSuperitem != NULL)
		return false;
	BMenuItem* item = new BMenuItem(submenu);
	if (!AddItem(item)) {
		delete item;
		return false;
	}
	return true;
}


bool
BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem);
}


BMenuItem*
BMenu::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BMenuItem* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	_Unindex(item);
	item->fMenu = NULL;
	_InvalidateShown();
	return item;
}


bool
BMenu::RemoveItem(BMenuItem* item)
{
	return RemoveItem(IndexOf(item)) != NULL;
}


// The submenu survives: only the item that held it goes, as on the platform.
bool
BMenu::RemoveItem(BMenu* submenu)
{
	BMenuItem* item = RemoveItem(IndexOf(submenu));
	if (item == NULL)
		return false;
	item->fSubmenu = NULL;
	submenu->fSuperitem = NULL;
	delete item;
	return true;
}


bool
BMenu::RemoveItems(int32 index, int32 count, bool deleteItems)
{
	if (index < 0 || count < 0 || index > CountItems())
		return false;
	int32 end = std::min(CountItems(), index + std::min(count, CountItems()));
	std::vector<BMenuItem*> removed(fItems.begin() + index, fItems.begin() + end);
	fItems.erase(fItems.begin() + index, fItems.begin() + end);
	for (BMenuItem* item : removed) {
		_Unindex(item);
		item->fMenu = NULL;
		if (deleteItems)
			delete item;
	}
	_InvalidateShown();
	return true;
}


BMenuItem*
BMenu::ItemAt(int32 index) const
{
	return index >= 0 && index < CountItems() ? fItems[index] : NULL;
}


BMenu*
BMenu::SubmenuAt(int32 index) const
{
	BMenuItem* item = ItemAt(index);
	return item != NULL ? item->Submenu() : NULL;
}


int32
BMenu::CountItems() const
{
	return int32(fItems.size());
}


int32
BMenu::IndexOf(BMenuItem* item) const
{
	auto found = std::find(fItems.begin(), fItems.end(), item);
	return item != NULL && found != fItems.end() ? int32(found - fItems.begin()) : -1;
}


int32
BMenu::IndexOf(BMenu* submenu) const
{
	for (int32 index = 0; index < CountItems(); index++) {
		if (submenu != NULL && fItems[index]->Submenu() == submenu)
			return index;
	}
	return -1;
}


// Searches the submenus too, depth first, as the platform does: an item of a submenu that
// comes before this menu's own first item of that label is found first.
BMenuItem*
BMenu::FindItem(const char* label) const
{
	if (label == NULL)
		return NULL;
	int32 ownIndex = CountItems();
	BMenuItem* own = _FirstWithLabel(label, &ownIndex);
	for (int32 index = 0; fSubmenuItems > 0 && index < ownIndex; index++) {
		BMenu* submenu = fItems[index]->Submenu();
		if (submenu == NULL)
			continue;
		if (BMenuItem* found = submenu->FindItem(label))
			return found;
	}
	return own;
}


BMenuItem*
BMenu::FindItem(uint32 command) const
{
	for (BMenuItem* item : fItems) {
		if (item->Message() != NULL && item->Message()->what == command)
			return item;
		if (item->Submenu() != NULL) {
			if (BMenuItem* found = item->Submenu()->FindItem(command))
				return found;
		}
	}
	return NULL;
}


BMenuItem*
BMenu::FindMarked() const
{
	for (BMenuItem* item : fItems) {
		if (item->IsMarked())
			return item;
	}
	return NULL;
}


BMenu*
BMenu::Supermenu() const
{
	return fSuperitem != NULL ? fSuperitem->Menu() : NULL;
}


void
BMenu::SetRadioMode(bool on)
{
	fRadioMode = on;
	_InvalidateShown();
}


bool
BMenu::IsRadioMode() const
{
	return fRadioMode;
}


void
BMenu::SetLabelFromMarked(bool on)
{
	fLabelFromMarked = on;
	if (on)
		fRadioMode = true;
}


bool
BMenu::IsLabelFromMarked() const
{
	return fLabelFromMarked;
}


void
BMenu::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	_InvalidateShown();
}


bool
BMenu::IsEnabled() const
{
	return fEnabled;
}


void
BMenu::_ItemMarked(BMenuItem* item)
{
	if (!fRadioMode)
		return;
	for (BMenuItem* other : fItems) {
		if (other != item)
			other->fMarked = false;
	}
	_InvalidateShown();
}


// A menu is shown by the first menu up its chain that is in a window (a bar) or is shown by a
// view that is (a field); what either draws may depend on any of the items below it.
void
BMenu::_InvalidateShown()
{
	for (BMenu* menu = this; menu != NULL; menu = menu->Supermenu()) {
		if (menu->Window() != NULL) {
			menu->Invalidate();
			return;
		}
		if (menu->fOwner != NULL) {
			menu->fOwner->Invalidate();
			return;
		}
	}
}


BPopUpMenu::BPopUpMenu(const char* name, bool radioMode, bool labelFromMarked,
	menu_layout layout)
	:
	BMenu(name, layout)
{
	SetRadioMode(radioMode);
	SetLabelFromMarked(labelFromMarked);
}


BPopUpMenu::~BPopUpMenu()
{
}


namespace BPrivate {

MenuState
DescribeMenu(const BMenu& menu)
{
	MenuState state;
	state.id = &menu;
	state.label = menu.Name();
	state.enabled = menu.IsEnabled();
	state.radioMode = menu.IsRadioMode();
	for (int32 index = 0; index < menu.CountItems(); index++) {
		const BMenuItem* item = menu.ItemAt(index);
		ItemState itemState;
		itemState.label = item->Label();
		itemState.separator = item->IsSeparator();
		itemState.enabled = item->IsEnabled();
		itemState.marked = item->IsMarked();
		itemState.code = item->Message() != NULL ? item->Message()->what : 0;
		itemState.submenu = item->Submenu();
		state.items.push_back(itemState);
	}
	return state;
}


std::vector<MenuState>
DescribeBarMenus(const BMenu& bar)
{
	std::vector<MenuState> menus;
	for (int32 index = 0; index < bar.CountItems(); index++) {
		const BMenuItem* item = bar.ItemAt(index);
		if (item->Submenu() == NULL)
			continue;
		MenuState state = DescribeMenu(*item->Submenu());
		state.label = item->Label();
		state.enabled = state.enabled && item->IsEnabled();
		menus.push_back(std::move(state));
	}
	return menus;
}


bool
ContainsMenu(const BMenu& root, const void* candidate)
{
	if (&root == candidate)
		return true;
	for (int32 index = 0; index < root.CountItems(); index++) {
		const BMenu* submenu = root.SubmenuAt(index);
		if (submenu != NULL && ContainsMenu(*submenu, candidate))
			return true;
	}
	return false;
}

}	// namespace BPrivate


void
BMenu::_Index(BMenuItem* item)
{
	fItemsByLabel[item->fLabel].push_back(item);
	if (item->Submenu() != NULL)
		fSubmenuItems++;
}


void
BMenu::_Unindex(BMenuItem* item)
{
	auto found = fItemsByLabel.find(item->fLabel);
	if (found != fItemsByLabel.end()) {
		std::erase(found->second, item);
		if (found->second.empty())
			fItemsByLabel.erase(found);
	}
	if (item->Submenu() != NULL)
		fSubmenuItems--;
}


void
BMenu::_Relabel(BMenuItem* item, const std::string& oldLabel)
{
	auto found = fItemsByLabel.find(oldLabel);
	if (found != fItemsByLabel.end()) {
		std::erase(found->second, item);
		if (found->second.empty())
			fItemsByLabel.erase(found);
	}
	fItemsByLabel[item->fLabel].push_back(item);
}


// This menu's own first item of that label, and its index; the index is looked up only when
// it matters: for several items of one label, or when submenus before it must be searched.
BMenuItem*
BMenu::_FirstWithLabel(const char* label, int32* index) const
{
	auto found = fItemsByLabel.find(label);
	if (found == fItemsByLabel.end())
		return NULL;
	const std::vector<BMenuItem*>& items = found->second;
	if (items.size() == 1 && fSubmenuItems == 0)
		return items.front();
	BMenuItem* first = NULL;
	for (BMenuItem* item : items) {
		int32 itemIndex = IndexOf(item);
		if (itemIndex < *index) {
			*index = itemIndex;
			first = item;
		}
	}
	return first;
}
