// BMenuBar: a menu shown as a row of titles; a click on a title asks the server to open that
// title's menu under it, and the title stays highlighted while the menu is open. F10 opens
// the first menu of the window's key menu bar; while one of its menus is open the server
// moves to another title on a hover, a click or Left and Right (kMsgOpenBarMenu). With "resize
// to fit" the bar spans its window's width and takes the look's bar height once it is
// attached. Titles are laid out by the look's rule, which the automation uses too, so what is
// clicked is what is drawn.
#include <MenuBar.h>

#include "MenuData.h"
#include "ViewData.h"
#include "WindowData.h"

#include "render/Look.h"

#include <MenuItem.h>
#include <Window.h>

namespace BPrivate {

std::vector<MenuItemLook>
BarTitles(const BMenu& bar)
{
	std::vector<BPrivate::MenuItemLook> titles;
	for (int32 index = 0; index < bar.CountItems(); index++) {
		BMenuItem* item = bar.ItemAt(index);
		BMenu* menu = item->Submenu();
		bool enabled = bar.IsEnabled() && item->IsEnabled() && (menu == NULL
			|| menu->IsEnabled());
		titles.push_back({item->Label(), false, enabled, false});
	}
	return titles;
}

}	// namespace BPrivate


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
		ResizeTo(Window()->Bounds().Width() - Frame().left, BPrivate::MenuBarHeight() - 1);
}


void
BMenuBar::Draw(BRect)
{
	BPrivate::Painter* painter = BPrivate::ViewData::PainterOf(this);
	if (painter == nullptr)
		return;
	const BMenu* open = BPrivate::WindowData::Of(Window()).fOpenMenu;
	int32 highlighted = -1;
	for (int32 index = 0; index < CountItems(); index++) {
		if (open != NULL && ItemAt(index)->Submenu() == open)
			highlighted = index;
	}
	BPrivate::DrawMenuBar(*painter, Bounds(), BPrivate::BarTitles(*this), highlighted);
}


void
BMenuBar::MouseDown(BPoint where)
{
	std::vector<BRect> frames = _TitleFrames();
	for (int32 index = 0; index < int32(frames.size()); index++) {
		if (frames[index].Contains(where)) {
			_OpenTitle(index, false);
			return;
		}
	}
}


bool
BMenuBar::_OpenTitle(int32 index, bool byKeyboard)
{
	BMenuItem* item = ItemAt(index);
	BMenu* menu = item != NULL ? item->Submenu() : NULL;
	if (!IsEnabled() || Window() == NULL || menu == NULL || !menu->IsEnabled()
		|| !item->IsEnabled())
		return false;
	BRect title = _TitleFrames()[size_t(index)];
	BPrivate::WindowData::Of(Window()).OpenMenu(menu,
		ConvertToScreen(BPoint(title.left, Bounds().bottom + 1)), byKeyboard);
	return true;
}


std::vector<BRect>
BMenuBar::_TitleFrames() const
{
	return BPrivate::MenuBarTitleFrames(Bounds(), BPrivate::BarTitles(*this));
}
