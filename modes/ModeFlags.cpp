/*
 * Maps a mode's TV flag bits to the output type and back; unmatched values fall back to the
 * monitor.
 */
#include "modes/ModeFlags.h"

int32
DecodeOutputType(uint32 flags)
{
	const bool video = (flags & TV_VIDEO_MODE) != 0;
	switch (flags & TVSTD_MASK) {
		case TVSTD_PAL:
			return video ? OUTPUT_VIDEO_PAL : OUTPUT_DESKTOP_PAL;
		case TVSTD_NTSC:
			return video ? OUTPUT_VIDEO_NTSC : OUTPUT_DESKTOP_NTSC;
		default:
			return OUTPUT_MONITOR;
	}
}

int32
DecodeTVHead(uint32 flags)
{
	return (flags & TV_ON_PRIMARY) != 0 ? TV_HEAD_PRIMARY : TV_HEAD_SECONDARY;
}

// Callers clear the old TV bits before OR-ing these in: PAL over leftover NTSC would make 0x600,
// which decodes as the monitor.
uint32
OutputTVBits(int32 outputType)
{
	switch (outputType) {
		case OUTPUT_DESKTOP_PAL:
			return TVSTD_PAL;
		case OUTPUT_DESKTOP_NTSC:
			return TVSTD_NTSC;
		case OUTPUT_VIDEO_PAL:
			return TVSTD_PAL | TV_VIDEO_MODE;
		case OUTPUT_VIDEO_NTSC:
			return TVSTD_NTSC | TV_VIDEO_MODE;
		default:
			return 0;
	}
}
