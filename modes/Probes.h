// The capability probes: scratch modes made from a built-in timing row with the bits of one
// question set, proposed to the driver so that its answer bits tell what it can do.
#ifndef BIVISOR_MODES_PROBES_H
#define BIVISOR_MODES_PROBES_H

#include "modes/ModeFlags.h"

#include <Accelerant.h>
#include <SupportDefs.h>

enum {
	// Can the TV show the desktop at all? (desktop row 0)
	DESKTOP_TV_PROBE = HEADMODE_CLONE | TVSTD_NTSC,
	// Can the secondary head drive a video TV? (NTSC video row 0)
	VIDEO_TV_SECONDARY_PROBE = HEADMODE_CLONE | TVSTD_NTSC | TV_VIDEO_MODE,
	// Can the primary head drive a video TV on its own? (NTSC video row 0)
	VIDEO_TV_PRIMARY_PROBE = HEADMODE_SINGLE | TVSTD_NTSC | TV_VIDEO_MODE | TV_ON_PRIMARY,
	// In the two-head modes, may the TV stay on the primary head? (NTSC video row 0)
	TV_HEAD_PROBE = HEADMODE_CLONE | TVSTD_NTSC | TV_VIDEO_MODE | TV_ON_PRIMARY
};

// The row in 32 bits per pixel with the probe's head mode and TV bits in place of its own.
display_mode ProbeMode(const display_mode& row, uint32 probe);

#endif
