// How menus look to the server and the automation, and the check that a menu pointer coming
// back from the server is one of ours before anything touches it.
#ifndef BIVISOR_KIT_MENU_DATA_H
#define BIVISOR_KIT_MENU_DATA_H

#include "render/Look.h"
#include "server/WindowState.h"

#include <Menu.h>

#include <vector>

namespace BPrivate {

MenuState DescribeMenu(const BMenu& menu);
// The menus that a bar's items open, in bar order, each titled as its item.
std::vector<MenuState> DescribeBarMenus(const BMenu& bar);
// A bar's titles as it draws them: a title is enabled when the bar, its item and the menu
// the item opens all are.
std::vector<MenuItemLook> BarTitles(const BMenu& bar);
// Whether `candidate` is `root` or one of the menus below it; `candidate` is only compared.
bool ContainsMenu(const BMenu& root, const void* candidate);

}	// namespace BPrivate

#endif
