#include "window/BivisorWindow.h"

#include "modes/ModeChoices.h"
#include "modes/ModeItemCode.h"
#include "modes/ModeLabels.h"
#include "modes/ModeMenuItems.h"
#include "window/MarkItem.h"

#include <Box.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <Screen.h>

#include <cstdio>

namespace {

const rgb_color Gray = {216, 216, 216, 255};

void
Refill(BMenu* menu, const std::vector<ModeMenuItem>& items)
{
	menu->RemoveItems(0, menu->CountItems(), true);
	for (const ModeMenuItem& item : items)
		menu->AddItem(new BMenuItem(item.label.c_str(), new BMessage(item.code)));
}

}	// namespace

void
BivisorWindow::CreateMenus()
{
	CalcModeInfo(&pendingMode);
	resolutionMenu = new BPopUpMenu(resolutionLabel, true, true, B_ITEMS_IN_COLUMN);
	resolutionField = CreateModeField(resolutionMenu, "Resolution", "Resolution:",
		BRect(10, 5, 200, 5), B_FOLLOW_LEFT | B_FOLLOW_TOP);
	refreshMenu = new BPopUpMenu(refreshLabel, true, true, B_ITEMS_IN_COLUMN);
	refreshField = CreateModeField(refreshMenu, "Refresh", "Refresh:", BRect(10, 30, 200, 30),
		B_FOLLOW_LEFT | B_FOLLOW_TOP);
	depthMenu = new BPopUpMenu(depthLabel, true, true, B_ITEMS_IN_COLUMN);
	depthField = CreateModeField(depthMenu, "Depth", "Depth:", BRect(10, 55, 200, 55),
		B_FOLLOW_LEFT);

	findFallback();
	fillMenus();

	// The pending mode's own refresh label may be missing when its clock only lies within
	// the tolerance of a listed one; that menu then shows its name.
	CalcModeInfo(&pendingMode);
	MarkItem(resolutionMenu->FindItem(resolutionLabel));
	MarkItem(refreshMenu->FindItem(refreshLabel));
	MarkItem(depthMenu->FindItem(depthLabel));
}

BMenuField*
BivisorWindow::CreateModeField(BPopUpMenu* menu, const char* name, const char* label,
	BRect frame, uint32 resizingMode)
{
	BMenuField* field = new BMenuField(frame, name, label, menu, resizingMode, B_WILL_DRAW);
	field->SetDivider(field->Divider() - 15);
	field->SetViewColor(Gray);
	configView->AddChild(field);
	return field;
}

// Refills the three menus from the working list, measured against the pending mode. Marks
// are left to the callers.
void
BivisorWindow::fillMenus()
{
	const ModeMenuItems items = MenuItemsFor(modeList, modeCount, pendingMode);
	Refill(resolutionMenu, items.resolutions);
	Refill(refreshMenu, items.refreshes);
	Refill(depthMenu, items.depths);
}

void
BivisorWindow::CalcModeInfo(display_mode* mode)
{
	FormatResolution(*mode, resolutionLabel);
	FormatRefresh(*mode, refreshLabel);
	snprintf(depthLabel, sizeof(depthLabel), "%s", DepthLabel(mode->space));
}

// A refresh choice rebuilds the resolution menu as well; unmarked, its field would fall back to
// the resolution the window opened with, so the pending resolution is marked again.
void
BivisorWindow::MarkPendingResolution()
{
	CalcModeInfo(&pendingMode);
	MarkItem(resolutionMenu->FindItem(resolutionLabel));
}

// After a new timing the depth menu is rebuilt; it shows the pending depth where the new
// timing has it, and otherwise its first depth.
void
BivisorWindow::MarkPendingDepth()
{
	CalcModeInfo(&pendingMode);
	BMenuItem* item = depthMenu->FindItem(depthLabel);
	MarkItem(item != NULL ? item : depthMenu->ItemAt(0));
}

// A field with nothing marked shows its menu's name. A rebuild can leave a menu without the
// pending mode's item (after a two-head mode has doubled the pending virtual width no listed
// mode matches it), so the names follow the pending mode and such a field still shows it.
void
BivisorWindow::NameMenusAfterPending()
{
	CalcModeInfo(&pendingMode);
	resolutionMenu->SetName(resolutionLabel);
	refreshMenu->SetName(refreshLabel);
	depthMenu->SetName(depthLabel);
}

// The item a mode-menu code came from, found again in the rebuilt menu. The position alone
// would do for a short menu, but it is counted in eight bits: past 256 items two items share
// it, while the whole code, list index included, names one item.
static BMenuItem*
ChosenItem(BMenu* menu, uint32 index, uint32 kind, uint32 ordinal)
{
	return menu->FindItem(ModeItemCode(index, kind, uint8(ordinal)));
}

// The choices below mark only an item their code names, and ignore an index past the list:
// such a code cannot come from the window's own items.
void
BivisorWindow::ResolutionChosen(uint32 index, uint32 ordinal)
{
	if (index >= modeCount)
		return;
	TakeResolution(&pendingMode, modeList[index]);
	fillMenus();
	MarkItem(ChosenItem(resolutionMenu, index, ITEM_KIND_RESOLUTION, ordinal));
	MarkItem(refreshMenu->ItemAt(0));
	MarkPendingDepth();
	NameMenusAfterPending();
	CreateRadio();
}

void
BivisorWindow::RefreshChosen(uint32 index, uint32 ordinal)
{
	if (index >= modeCount)
		return;
	TakeRefresh(&pendingMode, modeList[index]);
	fillMenus();
	MarkItem(ChosenItem(refreshMenu, index, ITEM_KIND_REFRESH, ordinal));
	MarkPendingResolution();
	MarkPendingDepth();
	NameMenusAfterPending();
	CreateRadio();
}

// A colour space changes no menu, but it may change whether the second head can be driven,
// so the driver is asked about the mode as it would be applied.
void
BivisorWindow::DepthChosen(uint32 index, uint32 ordinal)
{
	if (index >= modeCount)
		return;
	pendingMode.space = modeList[index].space;
	display_mode mode = pendingMode;
	CheckMode(&mode);
	screen->ProposeMode(&mode, &mode, &mode);
	TakeSecondHead(&pendingMode, mode.flags);
	MarkItem(ChosenItem(depthMenu, index, ITEM_KIND_DEPTH, ordinal));
	NameMenusAfterPending();
	CreateRadio();
}
