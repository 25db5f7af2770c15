#include "TwoHeads.h"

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
