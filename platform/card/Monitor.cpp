#include "Monitor.h"

#include "CardRules.h"
#include "support/ModeArithmetic.h"

namespace BPrivate {

double
HorizontalFrequencyKHz(const display_timing& timing)
{
	return timing.h_total == 0 ? 0 : double(timing.pixel_clock) / timing.h_total;
}

double
VerticalFrequencyHz(const display_timing& timing)
{
	return RefreshRate(timing);
}

// A timing whose totals are 0 has no frequencies at all, and no monitor syncs to it.
bool
MonitorCanSync(const MonitorLimits& monitor, const display_timing& timing)
{
	if (timing.h_total == 0 || timing.v_total == 0 || timing.pixel_clock == 0)
		return false;
	return HorizontalFrequencyKHz(timing) <= monitor.maxHKHz
		&& VerticalFrequencyHz(timing) <= monitor.maxVHz
		&& timing.h_display <= monitor.maxWidth && timing.v_display <= monitor.maxHeight;
}

bool
HeadMonitorCanSync(const std::vector<MonitorLimits>& monitors, uint32 head,
	const display_timing& timing)
{
	return head < monitors.size() && MonitorCanSync(monitors[head], timing);
}

}	// namespace BPrivate
