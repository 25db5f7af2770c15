#include "window/BivisorWindow.h"

#include "modes/ModeLabels.h"

#include <Alert.h>
#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <OS.h>
#include <Screen.h>

#include <cstdio>
#include <cstring>

namespace {

const bigtime_t kTestDuration = 5000000;

void
Warn(const char* title, const char* text)
{
	BAlert* alert = new BAlert(title, text, "OK", NULL, NULL, B_WIDTH_AS_USUAL,
		B_OFFSET_SPACING, B_WARNING_ALERT);
	alert->Go();
}

// The driver refuses a mode with B_ERROR; the system refuses to change the screen while
// another program tests a mode on it (B_BUSY) or while nothing could put a tried mode back
// (B_NOT_ALLOWED).
bool
ChangedNothing(status_t status)
{
	return status == B_ERROR || status == B_BUSY || status == B_NOT_ALLOWED;
}


// Why a set that changed nothing was refused, in the user's words.
const char*
RefusalText(status_t status)
{
	switch (status) {
		case B_BUSY:
			return "Another program is testing a mode on this screen. The screen keeps its "
				"settings; try again when that test is over.";
		case B_NOT_ALLOWED:
			return "The screen's guard, which puts the previous settings back when this "
				"program cannot, has stopped, so the screen is not changed. Start the program "
				"again to change the screen.";
		default:
			return "The graphics driver refused this mode. The screen keeps its previous "
				"settings.";
	}
}

}	// namespace

// Tries the pending mode for five seconds, then goes back to the mode in force when the
// test began: another program, or a use on another workspace, may have changed the screen
// since the active mode was last read, and the test must not leave that change undone. A mode
// the driver refuses never took effect, so there is nothing to wait for or to restore.
void
BivisorWindow::TestScreen()
{
	if (!Confirm("Test Screen", "Current settings will be restored in 5 seconds", "OOPS", "OK",
			1))
		return;
	display_mode inForce;
	if (screen->GetMode(&inForce) == B_OK)
		activeMode = inForce;
	if (!ApplyPending(false))
		return;
	snooze(kTestDuration);
	RestoreActive();
}

void
BivisorWindow::UseScreen()
{
	if (Confirm("Use Screen", "Use screen temporarily?", "Yes", "No", 0) && ApplyPending(false))
		activeMode = pendingMode;
}

void
BivisorWindow::SaveScreen()
{
	if (Confirm("Save Screen", "Use screen permanently?", "Yes", "No", 0) && ApplyPending(true))
		activeMode = pendingMode;
}

// The pending mode is normalised before the question is asked, and stays so whatever the
// answer is. Escape gives the answer that changes nothing.
bool
BivisorWindow::Confirm(const char* title, const char* text, const char* button0,
	const char* button1, int32 proceedOn)
{
	BAlert* alert = new BAlert(title, text, button0, button1, NULL, B_WIDTH_AS_USUAL,
		B_OFFSET_SPACING, B_WARNING_ALERT);
	alert->SetShortcut(1 - proceedOn, B_ESCAPE);
	CheckMode(&pendingMode);
	return alert->Go() == proceedOn;
}

// A refused mode is reported, so that the user does not take the old screen for the new one;
// the active mode then stays the restore point. Any other failure of a save comes from
// storing the default, after the mode was set: it is in use, so it becomes the restore
// point, and the user is told why it was not saved.
bool
BivisorWindow::ApplyPending(bool makeDefault)
{
	status_t status = screen->SetMode(uint32(current_workspace()), &pendingMode, makeDefault);
	if (status == B_OK)
		return true;
	if (makeDefault && !ChangedNothing(status)) {
		char text[256];
		snprintf(text, sizeof(text), "The screen now uses this mode, but it could not be saved "
			"as the workspace's default: %s.", strerror(B_TO_POSIX_ERROR(status)));
		Warn("Mode Not Saved", text);
		return true;
	}
	Warn("Mode Refused", RefusalText(status));
	return false;
}


// A way back that did not happen is reported with what the screen shows instead, so that the
// user is not left with a mode nobody chose without a word.
void
BivisorWindow::RestoreActive()
{
	status_t status = screen->SetMode(uint32(current_workspace()), &activeMode, false);
	if (status == B_OK)
		return;
	display_mode shown;
	char resolution[MODE_LABEL_SIZE] = "an unknown mode";
	char refresh[MODE_LABEL_SIZE] = "an unknown rate";
	if (screen->GetMode(&shown) == B_OK) {
		FormatResolution(shown, resolution);
		FormatRefresh(shown, refresh);
	}
	const char* why = status == B_TIMED_OUT
		? "The test ran past its time while this program was held up, so the system put the "
			"screen back by itself, unless it had been changed by hand meanwhile."
		: "The previous settings could not be put back: the graphics driver refused them.";
	char text[512];
	snprintf(text, sizeof(text), "%s The screen now shows %s at %s.", why, resolution, refresh);
	Warn("Settings Not Restored", text);
}
