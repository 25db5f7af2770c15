#include "modes/CheckMode.h"

#include "modes/ModeFlags.h"

namespace {

void
FitHeadMode(display_mode* mode)
{
	if ((mode->flags & SECOND_HEAD_AVAILABLE) == 0)
		mode->flags &= ~uint32(HEADMODE_MASK);

	// Dual and switch spread the desktop over both heads, so it is twice the display wide.
	const uint32 headMode = mode->flags & HEADMODE_MASK;
	const bool spans = headMode == HEADMODE_DUAL || headMode == HEADMODE_SWITCH;
	mode->virtual_width = uint16(spans ? 2 * mode->timing.h_display : mode->timing.h_display);
}

}	// namespace

void
CheckMode(display_mode* mode, int32 outputType, int32 tvHead)
{
	FitHeadMode(mode);

	mode->flags &= ~uint32(TVSTD_MASK | TV_VIDEO_MODE);
	mode->flags |= OutputTVBits(outputType);

	if (tvHead == TV_HEAD_PRIMARY)
		mode->flags |= TV_ON_PRIMARY;
	else
		mode->flags &= ~uint32(TV_ON_PRIMARY);
}
