// The extension bits that dual-head and TV-out drivers carry in the flags word of a
// display_mode, and the window's two small enumerations derived from them.
#ifndef BIVISOR_MODES_MODE_FLAGS_H
#define BIVISOR_MODES_MODE_FLAGS_H

#include <SupportDefs.h>

enum {
	HEADMODE_MASK = 0xc0,
	HEADMODE_SINGLE = 0x00,
	HEADMODE_CLONE = 0x40,
	HEADMODE_DUAL = 0x80,
	HEADMODE_SWITCH = 0xc0,

	SECOND_HEAD_AVAILABLE = 0x100,

	TVSTD_MASK = 0x600,
	TVSTD_PAL = 0x200,
	TVSTD_NTSC = 0x400,

	TV_SUPPORTED = 0x800,
	TV_VIDEO_MODE = 0x1000,
	TV_ON_PRIMARY = 0x2000
};

// What the TV output does; kept by the window as a signed 32-bit value.
enum {
	OUTPUT_MONITOR = 0,
	OUTPUT_DESKTOP_PAL = 1,
	OUTPUT_DESKTOP_NTSC = 2,
	OUTPUT_VIDEO_PAL = 3,
	OUTPUT_VIDEO_NTSC = 4
};

// Which head drives the TV.
enum {
	TV_HEAD_PRIMARY = 0,
	TV_HEAD_SECONDARY = 1
};

// The colour spaces the program offers, by the platform's codes. The modes layer names them
// itself because it includes no interface header.
enum {
	SPACE_RGB32 = 8,
	SPACE_RGB16 = 5,
	SPACE_RGB15 = 16,
	SPACE_CMAP8 = 4
};

// The output type and TV head that a mode's flags describe. A TV standard field holding both
// bits is not a standard the program ever writes, so it reads as the monitor.
int32 DecodeOutputType(uint32 flags);
int32 DecodeTVHead(uint32 flags);

// The TV bits (standard and video) that an output type writes into a mode.
uint32 OutputTVBits(int32 outputType);

#endif
