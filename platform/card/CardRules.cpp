// The general rules of the card: colour space, timing consistency, limits, memory, pixel
// clocks and the second head. The TV encoder's rules are in TvRules.cpp.
#include "CardRules.h"
#include "ProposalLimits.h"

#include "support/ModeFlags.h"
#include "support/ModeJson.h"
#include "support/ModeArithmetic.h"

#include <GraphicsDefs.h>

namespace BPrivate {

namespace {

// The fields that the caller's low and high records bound; the others (colour space, display
// starts, flags) are the caller's to choose and are checked, not clamped.
constexpr const char* kLimitedFields[] = {
	"pixel_clock", "h_display", "h_sync_start", "h_sync_end", "h_total",
	"v_display", "v_sync_start", "v_sync_end", "v_total", "virtual_width", "virtual_height"
};

bool
Refuse(std::string* reason, const std::string& why)
{
	*reason = why;
	return false;
}

// A field whose limits are equal is not constrained: callers that pass the target as both
// limits ask for that record, and the card may still adjust it where its rules say so.
bool
ClampToLimits(display_mode* target, const display_mode* low, const display_mode* high,
	std::string* reason)
{
	if (low == nullptr || high == nullptr)
		return true;
	for (const char* key : kLimitedFields) {
		uint32 value, lowValue, highValue;
		GetModeField(*target, key, &value);
		GetModeField(*low, key, &lowValue);
		GetModeField(*high, key, &highValue);
		if (lowValue == highValue)
			continue;
		if (lowValue > highValue)
			return Refuse(reason, std::string("the limits of ") + key + " are crossed");
		if (value < lowValue)
			value = lowValue;
		else if (value > highValue)
			value = highValue;
		SetModeField(target, key, value);
	}
	return true;
}

// The reasons name the MODE keys, so that a profile's author can find the field at fault.
bool
CheckAxis(uint16 display, uint16 syncStart, uint16 syncEnd, uint16 total, char axis,
	std::string* reason)
{
	std::string prefix(1, axis);
	if (display == 0)
		return Refuse(reason, prefix + "_display is 0");
	if (total == 0)
		return Refuse(reason, prefix + "_total is 0");
	if (display > syncStart || syncStart > syncEnd || syncEnd > total) {
		return Refuse(reason, prefix + "_sync_start and " + prefix + "_sync_end lie outside "
			"the blanking between " + prefix + "_display and " + prefix + "_total");
	}
	return true;
}

bool
CheckTiming(const display_timing& timing, std::string* reason)
{
	if (timing.pixel_clock == 0)
		return Refuse(reason, "pixel_clock is 0");
	return CheckAxis(timing.h_display, timing.h_sync_start, timing.h_sync_end,
			timing.h_total, 'h', reason)
		&& CheckAxis(timing.v_display, timing.v_sync_start, timing.v_sync_end,
			timing.v_total, 'v', reason);
}

uint64
FrameBytes(uint32 width, uint32 height, uint32 space)
{
	return uint64(width) * height * BytesPerPixel(space);
}

uint64
MemoryBytes(const CardProfile& profile)
{
	return uint64(profile.memoryKB) * 1024;
}

bool
CheckDesktop(const CardProfile& profile, const display_mode& mode, std::string* reason)
{
	if (mode.virtual_width < mode.timing.h_display)
		return Refuse(reason, "virtual_width is smaller than h_display");
	if (mode.virtual_height < mode.timing.v_display)
		return Refuse(reason, "virtual_height is smaller than v_display");
	if (uint32(mode.h_display_start) + mode.timing.h_display > mode.virtual_width)
		return Refuse(reason, "h_display_start leaves the virtual desktop");
	if (uint32(mode.v_display_start) + mode.timing.v_display > mode.virtual_height)
		return Refuse(reason, "v_display_start leaves the virtual desktop");
	if (FrameBytes(mode.virtual_width, mode.virtual_height, mode.space)
			> MemoryBytes(profile)) {
		return Refuse(reason, "virtual_width and virtual_height do not fit in the card's "
			+ std::to_string(profile.memoryKB) + " KB of memory");
	}
	if (mode.timing.pixel_clock > profile.primary.maxPixelClockKHz) {
		return Refuse(reason, "pixel_clock is over the primary head's limit of "
			+ std::to_string(profile.primary.maxPixelClockKHz) + " kHz");
	}
	return true;
}

// The card scans out the spaces a pixel size is known for, but has no alpha channel.
bool
CheckSpace(uint32 space, std::string* reason)
{
	return (BytesPerPixel(space) != 0 && space != B_RGBA32)
		|| Refuse(reason, "space is not a colour space the card can show");
}

bool
SecondHeadAvailable(const CardProfile& profile, const display_mode& mode)
{
	return profile.secondary.present
		&& mode.timing.pixel_clock <= profile.secondary.maxPixelClockKHz
		&& FrameBytes(2 * uint32(mode.timing.h_display), mode.virtual_height, mode.space)
			<= MemoryBytes(profile);
}

// Writes the second-head verdict and, where no second head can be driven, falls back to the
// single head mode as the driver does rather than refusing the whole mode.
void
SettleHeads(const CardProfile& profile, display_mode* mode)
{
	if (SecondHeadAvailable(profile, *mode))
		mode->flags |= kSecondHeadAvailable;
	else
		mode->flags &= ~(kSecondHeadAvailable | kHeadModeMask);
}

bool
CheckSpan(const display_mode& mode, std::string* reason)
{
	uint32 headMode = mode.flags & kHeadModeMask;
	if ((headMode == kHeadModeDual || headMode == kHeadModeSwitch)
		&& mode.virtual_width < 2 * uint32(mode.timing.h_display))
		return Refuse(reason, "a desktop spanning two heads needs twice the display width");
	return true;
}

bool
Judge(const CardProfile& profile, display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason)
{
	if (!ClampToLimits(target, low, high, reason))
		return false;
	if (!CheckSpace(target->space, reason))
		return false;
	// The second-head verdict is written before the desktop is judged: a two-head desktop
	// that does not fit in the memory is refused, and its answer must not carry on the
	// caller's SECOND_HEAD_AVAILABLE for a head mode that the set of it would refuse.
	SettleHeads(profile, target);
	return CheckTiming(target->timing, reason) && CheckDesktop(profile, *target, reason)
		&& CheckSpan(*target, reason) && ApplyTvRules(profile, target, reason);
}

}	// namespace

status_t
ApplyCardRules(const CardProfile& profile, display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason)
{
	std::string why;
	if (Judge(profile, target, low, high, &why))
		return B_OK;
	if (reason != nullptr)
		*reason = why;
	return RefuseProposal(target);
}

bool
CheckModeInForce(const CardProfile& profile, const display_mode& mode, std::string* reason)
{
	return CheckSpace(mode.space, reason) && CheckTiming(mode.timing, reason)
		&& CheckDesktop(profile, mode, reason);
}

}	// namespace BPrivate
