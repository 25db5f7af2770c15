#include "ProposalLimits.h"

#include "support/ModeFlags.h"

namespace BPrivate {

// Limits of 800 and 1280 refuse 1400, while 0 and 0 let it pass. With `low` above `high` no value
// passes.
bool
WithinLimits(uint32 value, uint32 low, uint32 high)
{
	return low == high || (low <= value && value <= high);
}


bool
TimingWithinLimits(const display_timing& t, const display_mode* low, const display_mode* high)
{
	if (low == nullptr || high == nullptr)
		return true;
	const display_timing& l = low->timing;
	const display_timing& h = high->timing;
	return WithinLimits(t.pixel_clock, l.pixel_clock, h.pixel_clock)
		&& WithinLimits(t.h_display, l.h_display, h.h_display)
		&& WithinLimits(t.h_sync_start, l.h_sync_start, h.h_sync_start)
		&& WithinLimits(t.h_sync_end, l.h_sync_end, h.h_sync_end)
		&& WithinLimits(t.h_total, l.h_total, h.h_total)
		&& WithinLimits(t.v_display, l.v_display, h.v_display)
		&& WithinLimits(t.v_sync_start, l.v_sync_start, h.v_sync_start)
		&& WithinLimits(t.v_sync_end, l.v_sync_end, h.v_sync_end)
		&& WithinLimits(t.v_total, l.v_total, h.v_total);
}


bool
DesktopWithinLimits(const display_mode& mode, const display_mode* low, const display_mode* high)
{
	return low == nullptr || high == nullptr
		|| (WithinLimits(mode.virtual_width, low->virtual_width, high->virtual_width)
			&& WithinLimits(mode.virtual_height, low->virtual_height, high->virtual_height));
}


std::string
TimingSize(const display_timing& timing)
{
	return std::to_string(timing.h_display) + "x" + std::to_string(timing.v_display);
}


status_t
RefuseWith(std::string* reason, const std::string& why)
{
	if (reason != nullptr)
		*reason = why;
	return B_ERROR;
}


status_t
RefuseProposal(display_mode* target)
{
	// This changes the caller's own mode, so `target` must not be null; its other flags stay.
	target->flags &= ~kTvSupported;
	return B_ERROR;
}


status_t
CheckHeadModeKept(const display_mode& mode, const display_mode& settled, std::string* reason)
{
	// Only the head mode bits are compared; a difference in other flags is no reason to refuse.
	if ((settled.flags & kHeadModeMask) == (mode.flags & kHeadModeMask))
		return B_OK;
	return RefuseWith(reason, "no second output can show " + TimingSize(mode.timing)
		+ " beside the primary one");
}

}	// namespace BPrivate
