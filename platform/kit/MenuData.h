// How menus look to the server and the automation, and the check that a menu pointer coming
// back from the server is one of ours before anything touches it.
#ifndef BIVISOR_KIT_MENU_DATA_H
#define BIVISOR_KIT_MENU_DATA_H

#include "server/WindowState.h"

#include <Menu.h>

#include <vector>

namespace BPrivate {

MenuState DescribeMenu(const BMenu& menu);
// The menus that a bar's items open, in bar order, each titled as its item.
std::vector<MenuState> DescribeBarMenus(const BMenu& bar);
// Whether `candidate` is `root` or one of the menus below it; `candidate` is only compared.
bool ContainsMenu(const BMenu& root, const void* candidate);

}	// namespace BPrivate

#endif
