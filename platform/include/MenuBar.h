// A menu bar: a menu laid out in a row at the top of a window; each of its items opens a menu.
#ifndef _MENU_BAR_H
#define _MENU_BAR_H

#include <Menu.h>

#include <vector>

namespace BPrivate {
class ViewData;
class WindowData;
}

class BMenuBar : public BMenu {
public:
	BMenuBar(BRect frame, const char* name,
		uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
	virtual ~BMenuBar();

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void AttachedToWindow();

private:
	friend class BPrivate::ViewData;
	friend class BPrivate::WindowData;

	// Where the bar shows its items' titles, left to right, in the bar's coordinates.
	std::vector<BRect> _TitleFrames() const;
	// Opens the menu of the title at an index under it; false when that title cannot open.
	bool _OpenTitle(int32 index, bool byKeyboard);

	bool fResizeToFit;
};

#endif
