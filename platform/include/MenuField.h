// A menu field: a label left of the divider and, right of it, a box that shows the marked
// item's label (else the menu's name) and opens the menu when clicked.
//
// The field's height is fixed at 20 pixels (a line of the plain font and the box's bevel),
// whatever height its frame came with; frames given with zero height are common. With a label,
// the divider starts at half the frame's width, rounded down; without one, at 0.
#ifndef _MENU_FIELD_H
#define _MENU_FIELD_H

#include <View.h>

#include <string>

class BMenu;
class BMenuBar;
class BMenuItem;

namespace BPrivate {
class ViewData;
}

class BMenuField : public BView {
public:
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BMenuField();

	BMenu* Menu() const;
	BMenuItem* MenuItem() const;
	const char* Label() const;
	void SetLabel(const char* label);

	float Divider() const;
	void SetDivider(float position);

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	// The text the field shows: the marked item's label, or the menu's name.
	const char* Shown() const;

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);

private:
	friend class BPrivate::ViewData;

	void _Open(bool byKeyboard);
	// The pop-up box right of the divider, in the field's coordinates.
	BRect _BoxFrame() const;

	static constexpr float kHeight = 20;

	BMenu* fMenu;
	// The item that holds the menu as its submenu; deleting it deletes the menu.
	BMenuItem* fMenuItem;
	std::string fLabel;
	float fDivider;
	bool fEnabled;
};

#endif
