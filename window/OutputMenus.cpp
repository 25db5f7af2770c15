#include "window/BivisorWindow.h"

#include "modes/ModeFlags.h"
#include "modes/Probes.h"
#include "modes/TimingTables.h"
#include "window/BivisorCommands.h"
#include "window/MarkItem.h"

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <Screen.h>

namespace {

struct MenuEntry {
	const char* label;
	uint32 command;
};

// In the order of the output types, so that an item's index is its output type.
const MenuEntry kOutputItems[] = {
	{"Monitor", MSG_MONITOR},
	{"Desktop TV (PAL)", MSG_DESKTOP_PAL},
	{"Desktop TV (NTSC)", MSG_DESKTOP_NTSC},
	{"Video TV (PAL)", MSG_VIDEO_PAL},
	{"Video TV (NTSC)", MSG_VIDEO_NTSC},
};

// In the order of the TV heads.
const MenuEntry kTVheadItems[] = {
	{"Primary", MSG_TV_PRIMARY},
	{"Secondary", MSG_TV_SECONDARY},
};

const char* kTVheadTitle = "TV head";

template<size_t N>
BMenu*
BuildRadioMenu(const char* title, const MenuEntry (&entries)[N], int32 marked)
{
	BMenu* menu = new BMenu(title, B_ITEMS_IN_COLUMN);
	menu->SetRadioMode(true);
	for (const MenuEntry& entry : entries)
		menu->AddItem(new BMenuItem(entry.label, new BMessage(entry.command)));
	MarkItem(menu->ItemAt(marked));
	return menu;
}

void
DisableItems(BMenu* menu, int32 first, int32 last)
{
	for (int32 i = first; i <= last; i++)
		menu->ItemAt(i)->SetEnabled(false);
}

}	// namespace

BMenu*
BivisorWindow::BuildTVMenu() const
{
	const bool tv = outputType >= OUTPUT_DESKTOP_PAL && outputType <= OUTPUT_VIDEO_NTSC;
	return BuildRadioMenu("Output", kOutputItems, tv ? outputType : OUTPUT_MONITOR);
}

BMenu*
BivisorWindow::BuildTVheadMenu() const
{
	const bool primary = tvHead == TV_HEAD_PRIMARY;
	return BuildRadioMenu(kTVheadTitle, kTVheadItems,
		primary ? TV_HEAD_PRIMARY : TV_HEAD_SECONDARY);
}

// Asks the driver once which TV outputs it can do at all; the others stay disabled for as
// long as the window is open.
void
BivisorWindow::UpdateTVMenu()
{
	if (!Probe(dt_mode_list[0], DESKTOP_TV_PROBE, TV_SUPPORTED)) {
		if (outputType == OUTPUT_DESKTOP_PAL || outputType == OUTPUT_DESKTOP_NTSC)
			FallBackToMonitor();
		DisableItems(tvMenu, OUTPUT_DESKTOP_PAL, OUTPUT_DESKTOP_NTSC);
	}

	// Both video probes are asked, whatever the first one answers.
	const bool secondary = Probe(vtn_mode_list[0], VIDEO_TV_SECONDARY_PROBE, TV_SUPPORTED);
	const bool primary = Probe(vtn_mode_list[0], VIDEO_TV_PRIMARY_PROBE, TV_SUPPORTED);
	if (secondary || primary)
		return;

	// A card that can do no video TV on either head is taken to have no usable TV output.
	if (outputType != OUTPUT_MONITOR)
		FallBackToMonitor();
	DisableItems(tvMenu, OUTPUT_DESKTOP_PAL, OUTPUT_VIDEO_NTSC);
}

void
BivisorWindow::UpdateTVheadMenu()
{
	if (outputType == OUTPUT_MONITOR) {
		ShowTVheadMenu(false);
		tvHead = TV_HEAD_SECONDARY;
		return;
	}
	ShowTVheadMenu(true);

	if ((pendingMode.flags & HEADMODE_MASK) == HEADMODE_SINGLE) {
		// With one head the driver decides where the TV goes; ask for the secondary head
		// and take what it answers.
		display_mode mode = pendingMode;
		CheckMode(&mode);
		mode.flags &= ~uint32(TV_ON_PRIMARY);
		screen->ProposeMode(&mode, &mode, &mode);
		MarkTVhead((mode.flags & TV_ON_PRIMARY) != 0 ? TV_HEAD_PRIMARY : TV_HEAD_SECONDARY);
		tvHeadMenu->SetEnabled(false);
		return;
	}

	if (Probe(vtn_mode_list[0], TV_HEAD_PROBE, TV_ON_PRIMARY)) {
		tvHeadMenu->SetEnabled(true);
		return;
	}
	MarkTVhead(TV_HEAD_SECONDARY);
	tvHeadMenu->SetEnabled(false);
}

// The TV-head menu is in the bar only while a TV output is chosen; out of it, the window
// keeps the menu for its return.
void
BivisorWindow::ShowTVheadMenu(bool show)
{
	const bool shown = menuBar->FindItem(kTVheadTitle) != NULL;
	if (show && !shown)
		menuBar->AddItem(tvHeadMenu);
	else if (!show && shown)
		menuBar->RemoveItem(tvHeadMenu);
}

void
BivisorWindow::MarkTVhead(int32 head)
{
	tvHead = head;
	MarkItem(tvHeadMenu->ItemAt(head));
}

// The output decoded from the mode in force cannot be had; the window starts on the monitor
// with the driver's first mode. A driver without modes has no first mode, and the pending
// mode is then kept.
void
BivisorWindow::FallBackToMonitor()
{
	outputType = OUTPUT_MONITOR;
	MarkItem(tvMenu->ItemAt(OUTPUT_MONITOR));
	if (driverModeCount > 0)
		pendingMode = driverModes[0];
}

bool
BivisorWindow::Probe(const display_mode& row, uint32 probe, uint32 answerBit)
{
	display_mode mode = ProbeMode(row, probe);
	screen->ProposeMode(&mode, &mode, &mode);
	return (mode.flags & answerBit) != 0;
}

void
BivisorWindow::OutputChosen(int32 type)
{
	outputType = type;
	setModeList();
	UpdateTVheadMenu();
	fillMenus();
	MarkItem(resolutionMenu->ItemAt(0));
	MarkItem(refreshMenu->ItemAt(0));
	MarkItem(depthMenu->ItemAt(0));
	NameMenusAfterPending();
	CreateRadio();
}

void
BivisorWindow::TVheadChosen(int32 head)
{
	tvHead = head;
}
