// A menu: a list of items, laid out in a column (pop-ups and menus of a bar) or a row (a bar).
//
// In radio mode marking an item, from code or by the user, unmarks the others. With "label
// from marked" the item that shows the menu in its bar or field takes the marked item's label.
// Choosing an item marks it (radio mode) and invokes its message, which goes to the window.
#ifndef _MENU_H
#define _MENU_H

#include <View.h>

#include <string>
#include <unordered_map>
#include <vector>

class BMenuItem;

class BMenu : public BView {
public:
	explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual ~BMenu();

	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	bool AddItem(BMenu* submenu);
	bool AddSeparatorItem();

	BMenuItem* RemoveItem(int32 index);
	bool RemoveItem(BMenuItem* item);
	bool RemoveItem(BMenu* submenu);
	bool RemoveItems(int32 index, int32 count, bool deleteItems = false);

	BMenuItem* ItemAt(int32 index) const;
	BMenu* SubmenuAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOf(BMenuItem* item) const;
	int32 IndexOf(BMenu* submenu) const;
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	BMenuItem* FindMarked() const;

	BMenu* Supermenu() const;

	void SetRadioMode(bool on);
	bool IsRadioMode() const;
	void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const;

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;


private:
	friend class BMenuItem;
	friend class BMenuBar;
	friend class BMenuField;

	// Called by an item that was marked, so that a radio menu can unmark the others.
	void _ItemMarked(BMenuItem* item);
	// Asks the bar or field that shows this menu (or a menu above it) to be drawn again.
	void _InvalidateShown();
	// Keep the label index in step with the items.
	void _Index(BMenuItem* item);
	void _Unindex(BMenuItem* item);
	void _Relabel(BMenuItem* item, const std::string& oldLabel);
	BMenuItem* _FirstWithLabel(const char* label, int32* index) const;

	std::vector<BMenuItem*> fItems;
	// The items by label, so that a menu of many thousand items finds one without comparing
	// every label; and how many items hold a submenu, which FindItem must search as well.
	std::unordered_map<std::string, std::vector<BMenuItem*>> fItemsByLabel;
	int32 fSubmenuItems = 0;
	BMenuItem* fSuperitem;
	// The view that shows this menu without holding it as a child (a menu field); its
	// window is where the items' messages go.
	BView* fOwner;
	menu_layout fLayout;
	bool fRadioMode;
	bool fLabelFromMarked;
	bool fEnabled;
};

#endif
