// A menu item: a label and a message, or a submenu; can be marked and disabled.
#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

#include <Invoker.h>
#include <SupportDefs.h>

#include <string>

// Couples a label with a message to send or a submenu to open, and keeps the marked and enabled
// state that the menu holding the item works with.
class BMenu;
class BMessage;

class BMenuItem : public BInvoker {
public:
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	explicit BMenuItem(BMenu* submenu, BMessage* message = NULL);
	virtual ~BMenuItem();

	// BMenu finds items through an index keyed by label, so a change must reach its _Relabel with
	// the old text, or lookups go stale.
	virtual void SetLabel(const char* label);
	const char* Label() const;

	virtual void SetMarked(bool marked);
	bool IsMarked() const;

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	BMenu* Submenu() const { return fSubmenu; }
	BMenu* Menu() const { return fMenu; }

	virtual bool IsSeparator() const { return false; }

protected:
	virtual BLooper* _DefaultLooper() const;

private:
	friend class BMenu;

	std::string fLabel;
	// The menu this item opens, whereas fMenu is the one that lists it.
	BMenu* fSubmenu;
	BMenu* fMenu;
	char fShortcut;
	uint32 fModifiers;
	bool fMarked;
	bool fEnabled;
};

class BSeparatorItem : public BMenuItem {
public:
	BSeparatorItem();
	virtual ~BSeparatorItem();

	virtual void SetEnabled(bool enabled);
	virtual bool IsSeparator() const { return true; }
};

#endif
