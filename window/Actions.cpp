#include "window/BivisorWindow.h"

#include <Alert.h>
#include <InterfaceDefs.h>
#include <OS.h>
#include <Screen.h>

namespace {

const bigtime_t kTestDuration = 5000000;

}	// namespace

// Tries the pending mode for five seconds, then goes back to the active mode. A mode the
// driver refuses never took effect, so there is nothing to wait for or to restore.
void
BivisorWindow::TestScreen()
{
	if (!Confirm("Test Screen", "Current settings will be restored in 5 seconds", "OOPS", "OK",
			1))
		return;
	if (!ApplyPending(false))
		return;
	snooze(kTestDuration);
	screen->SetMode(uint32(current_workspace()), &activeMode, false);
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
// answer is.
bool
BivisorWindow::Confirm(const char* title, const char* text, const char* button0,
	const char* button1, int32 proceedOn)
{
	BAlert* alert = new BAlert(title, text, button0, button1, NULL, B_WIDTH_AS_USUAL,
		B_OFFSET_SPACING, B_WARNING_ALERT);
	CheckMode(&pendingMode);
	return alert->Go() == proceedOn;
}

// A refused mode is reported, so that the user does not take the old screen for the new one;
// the active mode then stays the restore point.
bool
BivisorWindow::ApplyPending(bool makeDefault)
{
	if (screen->SetMode(uint32(current_workspace()), &pendingMode, makeDefault) == B_OK)
		return true;

	BAlert* alert = new BAlert("Mode Refused",
		"The graphics driver refused this mode. The screen keeps its previous settings.", "OK",
		NULL, NULL, B_WIDTH_AS_USUAL, B_OFFSET_SPACING, B_WARNING_ALERT);
	alert->Go();
	return false;
}
