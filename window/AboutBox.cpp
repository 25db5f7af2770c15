/*
 * Supplies the window's File menu and its About alert, whose text is formatted from the version
 * constants into a buffer the window keeps.
 */
#include "window/BivisorWindow.h"

#include "window/BivisorCommands.h"

#include <Alert.h>
#include <AppDefs.h>
#include <Menu.h>
#include <MenuItem.h>
#include <Message.h>

#include <cstdio>

const char* VERSION = "0.05";
const char* RDATE = "4 Jan 2016";

namespace {

// The two %s take the version and then the date, in the order AboutRequested passes them.
const char* kAboutFormat =
	"Bivisor Setup for Matrox/nVidia dual-head cards\n"
	"\n"
	"Made by the Bivisor Setup developers\n"
	"\n"
	"First version of the code by the Bivisor Setup team\n"
	"Rewritten and fixed by the Bivisor Setup maintainers\n"
	"Extended and fixed by the Bivisor Setup contributors\n"
	"\n"
	"Current version: %s - %s\n"
	"\n"
	"Please send comments and problem reports by e-mail to:\n"
	"bivisor-setup@example.org";

}	// namespace

// The caller takes over the menu; CreateMenuBar hands it to the menu bar.
BMenu*
BivisorWindow::BuildFileMenu() const
{
	BMenu* menu = new BMenu("File", B_ITEMS_IN_COLUMN);
	menu->AddItem(new BMenuItem("About", new BMessage(MSG_ABOUT)));
	menu->AddSeparatorItem();
	menu->AddItem(new BMenuItem("Close", new BMessage(B_QUIT_REQUESTED)));
	return menu;
}

void
BivisorWindow::AboutRequested()
{
	// A text longer than the buffer is cut short, still with its terminating zero.
	snprintf(aboutText, sizeof(aboutText), kAboutFormat, VERSION, RDATE);
	BAlert* alert = new BAlert("Bivisor Setup Program", aboutText, "Cool!", NULL, NULL,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);
	// Go waits for the button, and the alert then deletes itself, so it must not be deleted or
	// used afterwards.
	alert->Go();
}
