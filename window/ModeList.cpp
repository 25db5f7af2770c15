#include "window/BivisorWindow.h"

#include "modes/CheckMode.h"
#include "modes/ModeListBuilder.h"
#include "modes/ModeMatch.h"

#include <Screen.h>

namespace {

// Set until the first list of the process has been built: that build, made while the window
// is constructed, keeps the pending mode decoded from the mode in force.
bool startup = true;

}	// namespace

void
BivisorWindow::setModeList()
{
	const ModeProposal propose = [this](display_mode* mode) {
		return screen->ProposeMode(mode, mode, mode);
	};
	modeCount = BuildModeList(outputType, driverModes, driverModeCount, propose, modeList);
	AdoptFirstMode(&startup, modeList, modeCount, &pendingMode);
}

void
BivisorWindow::CheckMode(display_mode* mode)
{
	::CheckMode(mode, outputType, tvHead);
}

void
BivisorWindow::findFallback()
{
	::findFallback(modeList, modeCount, &pendingMode);
}
