// The simulated monitors on the card's heads: whether a monitor can sync a timing. A monitor
// that cannot shows "Out of range" instead of the picture. Pure functions; any thread.
#ifndef BIVISOR_CARD_MONITOR_H
#define BIVISOR_CARD_MONITOR_H

#include "CardProfile.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <vector>

namespace BPrivate {

// Line rate in kHz (pixel clock / h_total) and frame rate in Hz; 0 for a zero total.
double HorizontalFrequencyKHz(const display_timing& timing);
double VerticalFrequencyHz(const display_timing& timing);

bool MonitorCanSync(const MonitorLimits& monitor, const display_timing& timing);
// The monitor on a head (0 primary, 1 secondary); false when no monitor is attached there.
bool HeadMonitorCanSync(const std::vector<MonitorLimits>& monitors, uint32 head,
	const display_timing& timing);

}	// namespace BPrivate

#endif
