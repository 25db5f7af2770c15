// The items of the resolution, refresh and depth menus for a working list, measured against
// the pending mode. Every resolution of the list is offered; the refresh rates of the entries
// with the pending size; the depths of the entries with the pending size and timing. Items are
// told apart by their labels alone and keep list order: where several entries give one label,
// the item belongs to the first of them.
#ifndef BIVISOR_MODES_MODE_MENU_ITEMS_H
#define BIVISOR_MODES_MODE_MENU_ITEMS_H

#include <Accelerant.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

struct ModeMenuItem {
	std::string label;
	uint32 code;		// a mode-item code: list index, menu kind, position in the menu
};

struct ModeMenuItems {
	std::vector<ModeMenuItem> resolutions;
	std::vector<ModeMenuItem> refreshes;
	std::vector<ModeMenuItem> depths;
};

ModeMenuItems MenuItemsFor(const display_mode* modeList, uint32 modeCount,
	const display_mode& pending);

#endif
