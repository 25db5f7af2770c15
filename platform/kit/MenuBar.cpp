// BMenuBar: a menu shown as a row of titles; a click on a title asks the server to open that
// title's menu under it. With "resize to fit" the bar spans its window's width and takes the
// height of one line of titles (20 pixels) once it is attached.
#include <MenuBar.h>

#include "MenuData.h"
#include "ViewData.h"
#include "WindowData.h"

#include <MenuItem.h>
#include <Window.h>

#include <cmath>

namespace {

const float kBarHeight = 20;
const float kTitlePadding = 8;

}	// namespace


BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout,
	bool resizeToFit)
	:
	BMenu(name, layout),
	fResizeToFit(resizeToFit)
{
	SetResizingMode(resizingMode);
	SetFlags(B_WILL_DRAW | B_FRAME_EVENTS);
	MoveTo(frame.LeftTop());
	ResizeTo(frame.Width(), frame.Height());
}


BMenuBar::~BMenuBar()
{
}


void
BMenuBar::AttachedToWindow()
{
	if (fResizeToFit)
		ResizeTo(Window()->Bounds().Width() - Frame().left, kBarHeight - 1);
}


void
BMenuBar::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	for (int32 index = 0; index < CountItems(); index++) {
		BRect title = _TitleFrame(index);
		if (!title.Contains(where))
			continue;
		BMenuItem* item = ItemAt(index);
		BMenu* menu = item->Submenu();
		if (menu != NULL && menu->IsEnabled() && item->IsEnabled()) {
			BPrivate::WindowData::Of(Window()).OpenMenu(menu,
				ConvertToScreen(BPoint(title.left, Bounds().bottom + 1)));
		}
		return;
	}
}


// Titles sit side by side from the bar's left edge, each as wide as its label plus padding
// on both sides, in whole pixels.
BRect
BMenuBar::_TitleFrame(int32 index) const
{
	float left = 0;
	for (int32 i = 0; i <= index && i < CountItems(); i++) {
		float width = std::ceil(StringWidth(ItemAt(i)->Label())) + 2 * kTitlePadding;
		if (i == index)
			return BRect(left, 0, left + width - 1, Bounds().bottom);
		left += width;
	}
	return BRect();
}


// The bar's own items (the titles, with where they are on screen) go into `menu`; the menus
// they open go into `menus`, as the window's key menu bar publishes them too.
void
BMenuBar::_Describe(BPrivate::ViewState* state) const
{
	BMenu::_Describe(state);
	state->className = "BMenuBar";
	state->isMenuBar = true;
	state->menus = BPrivate::DescribeBarMenus(*this);
	state->menu = BPrivate::DescribeMenu(*this);
	for (int32 index = 0; index < CountItems(); index++)
		state->menu.items[index].screenFrame = ConvertToScreen(_TitleFrame(index));
}
