#include "TwoHeads.h"

#include "ProposalLimits.h"
#include "support/ModeFlags.h"

namespace BPrivate {

HeadPlaces
PlaceHeads(uint32 headMode, int32 width)
{
	HeadPlaces places;
	places.primaryX = headMode == kHeadModeSwitch ? width : 0;
	places.secondaryLit = headMode != kHeadModeSingle;
	places.secondaryX = headMode == kHeadModeDual ? width : 0;
	return places;
}


uint32
HeadArrangement(int32 px, int32 py, int32 sx, int32 sy, int32 width)
{
	if (px == sx && py == sy)
		return kHeadModeClone;
	if (py != sy)
		return kHeadModeSingle;
	if (sx == px + width)
		return kHeadModeDual;
	if (px == sx + width)
		return kHeadModeSwitch;
	return kHeadModeSingle;
}


bool
SpansHeads(uint32 flags)
{
	uint32 headMode = flags & kHeadModeMask;
	return headMode == kHeadModeDual || headMode == kHeadModeSwitch;
}


status_t
SettleDesktop(display_mode* mode, const display_mode* low, const display_mode* high,
	uint32 maxWidth, uint32 maxHeight, const char* tooLarge, std::string* reason)
{
	uint32 width = mode->timing.h_display;
	if (SpansHeads(mode->flags)) {
		if (mode->virtual_width < 2 * width)
			return RefuseWith(reason, "a desktop spanning two heads needs twice the display width");
		width *= 2;
	} else if (mode->virtual_width < width || mode->virtual_height < mode->timing.v_display)
		return RefuseWith(reason, "the virtual desktop is smaller than the display");
	if (width > maxWidth || mode->timing.v_display > maxHeight)
		return RefuseWith(reason, tooLarge);
	mode->virtual_width = uint16(width);
	mode->virtual_height = mode->timing.v_display;
	mode->h_display_start = 0;
	mode->v_display_start = 0;
	if (!DesktopWithinLimits(*mode, low, high))
		return RefuseWith(reason, "the desktop the heads show lies outside the limits");
	return B_OK;
}


void
AddSpanningModes(std::vector<display_mode>* modes, uint32 maxWidth)
{
	size_t singleHead = modes->size();
	for (size_t i = 0; i < singleHead; i++) {
		display_mode wide = (*modes)[i];
		uint32 width = 2 * uint32(wide.timing.h_display);
		wide.virtual_width = uint16(width);
		if ((wide.flags & kSecondHeadAvailable) != 0 && width <= maxWidth)
			modes->push_back(wide);
	}
}

}	// namespace BPrivate
