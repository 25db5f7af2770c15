// BMenuItem: a label and a message, or a submenu it owns. An item belongs to one menu at a
// time; deleting an item takes it out of its menu and deletes its submenu. Its message goes,
// when no target is set, to the window of the bar or field that shows its menu.
#include <MenuItem.h>

#include <Menu.h>
#include <Window.h>

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
	:
	BInvoker(message),
	fLabel(label != NULL ? label : ""),
	fSubmenu(NULL),
	fMenu(NULL),
	fShortcut(shortcut),
	fModifiers(modifiers),
	fMarked(false),
	fEnabled(true)
{
}


BMenuItem::BMenuItem(BMenu* submenu, BMessage* message)
	:
	BInvoker(message),
	fLabel(submenu != NULL ? submenu->Name() : ""),
	fSubmenu(submenu),
	fMenu(NULL),
	fShortcut(0),
	fModifiers(0),
	fMarked(false),
	fEnabled(true)
{
	if (submenu != NULL)
		submenu->fSuperitem = this;
}


BMenuItem::~BMenuItem()
{
	if (fMenu != NULL)
		fMenu->RemoveItem(this);
	if (fSubmenu != NULL) {
		fSubmenu->fSuperitem = NULL;
		delete fSubmenu;
	}
}


void
BMenuItem::SetLabel(const char* label)
{
	std::string oldLabel = fLabel;
	fLabel = label != NULL ? label : "";
	if (fMenu != NULL) {
		fMenu->_Relabel(this, oldLabel);
		fMenu->_InvalidateShown();
	}
}


const char*
BMenuItem::Label() const
{
	return fLabel.c_str();
}


void
BMenuItem::SetMarked(bool marked)
{
	fMarked = marked;
	if (fMenu == NULL)
		return;
	if (marked)
		fMenu->_ItemMarked(this);
	fMenu->_InvalidateShown();
}


bool
BMenuItem::IsMarked() const
{
	return fMarked;
}


void
BMenuItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	if (fMenu != NULL)
		fMenu->_InvalidateShown();
}


bool
BMenuItem::IsEnabled() const
{
	return fEnabled;
}


// Climbs from the item's menu through the supermenus to the first one that is in a window
// (a bar) or shown by a view that is (a field).
BLooper*
BMenuItem::_DefaultLooper() const
{
	for (BMenu* menu = fMenu; menu != NULL; menu = menu->Supermenu()) {
		if (menu->Window() != NULL)
			return menu->Window();
		if (menu->fOwner != NULL && menu->fOwner->Window() != NULL)
			return menu->fOwner->Window();
	}
	return NULL;
}


BSeparatorItem::BSeparatorItem()
	:
	BMenuItem("", NULL)
{
	BMenuItem::SetEnabled(false);
}


BSeparatorItem::~BSeparatorItem()
{
}


// A separator can never be chosen.
void
BSeparatorItem::SetEnabled(bool)
{
}
