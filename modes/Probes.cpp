/*
 * Old head-mode and TV bits are cleared first, lest they mix with the probe's.
 */
#include "modes/Probes.h"

display_mode
ProbeMode(const display_mode& row, uint32 probe)
{
	display_mode mode = row;
	mode.space = SPACE_RGB32;
	mode.flags &= ~uint32(HEADMODE_MASK | TVSTD_MASK | TV_VIDEO_MODE | TV_ON_PRIMARY);
	mode.flags |= probe;
	return mode;
}
