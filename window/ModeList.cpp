#include "window/BivisorWindow.h"

#include "modes/CheckMode.h"
#include "modes/ModeListBuilder.h"
#include "modes/ModeMatch.h"

#include <Screen.h>

void
BivisorWindow::setModeList()
{
	const ModeProposal propose = [this](display_mode* mode) {
		return screen->ProposeMode(mode, mode, mode);
	};
	modeCount = BuildModeList(outputType, driverModes, driverModeCount, propose, modeList);
	openingSteps.AdoptFirstMode(modeList, modeCount, &pendingMode);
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
