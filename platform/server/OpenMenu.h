// The one menu that can be open at a time: which window it belongs to, what it shows, where
// its items lie on screen, and which item the keyboard has highlighted: at first, for a menu
// opened with a key, its marked item, so that the arrows start from the choice in force, or
// its first enabled item when none is marked, so that Enter always has something to choose.
//
// The layout is the drawing layer's (render/Look.h), placed at the point the window asked
// for and pushed back inside the screen when it would stick out at the right or the bottom,
// so that the automation clicks where the renderer draws. Plain data under the server's lock.
#ifndef BIVISOR_SERVER_OPEN_MENU_H
#define BIVISOR_SERVER_OPEN_MENU_H

#include "WindowState.h"
#include "render/Look.h"

#include <memory>
#include <vector>

namespace BPrivate {

struct OpenMenu {
	int32 token = -1;				// the window that opened it
	MenuState menu;
	BRect frame;					// screen coordinates
	BRect shown;					// the part of the frame on the screen it opened on
	// Measured once when the menu opens and shared, never changed, with every scene that
	// shows it.
	std::shared_ptr<const MenuLayout> layout;
	int32 highlight = -1;
	uint64 generation = 0;			// counts the menus opened since the server started

	// An item's frame in screen coordinates; invalid for an index out of range.
	BRect ItemFrame(int32 index) const;
	// The index of the enabled item under the point, or -1 (outside, a separator or a
	// disabled item).
	int32 ChoosableAt(BPoint where) const;
	bool IsChoosable(int32 index) const;
	// The next choosable item from the highlight going down (+1) or up (-1); the highlight
	// stays when there is none.
	int32 NextChoosable(int32 direction) const;
	// Where the highlight starts in a menu opened with a key: the marked item, else the first
	// choosable one (-1 for none).
	int32 KeyboardStart() const;
};

// The items as the drawing layer measures and draws them; a disabled menu shows every item
// disabled.
std::vector<MenuItemLook> MenuItemLooks(const MenuState& menu);
OpenMenu LayOutMenu(int32 token, const MenuState& menu, BPoint where, BRect screen);

}	// namespace BPrivate

#endif
