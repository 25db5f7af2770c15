// The dual-head and TV extension bits of display_mode::flags, as the driver of this card
// family reads and writes them. Bits 0-5 and 14-31 mean nothing to the driver and are
// carried through every request unchanged.
#ifndef BIVISOR_SUPPORT_MODE_FLAGS_H
#define BIVISOR_SUPPORT_MODE_FLAGS_H

#include <SupportDefs.h>

namespace BPrivate {

enum : uint32 {
	kHeadModeMask = 0xC0,
	kHeadModeSingle = 0x00,
	kHeadModeClone = 0x40,
	kHeadModeDual = 0x80,
	kHeadModeSwitch = 0xC0,
	kSecondHeadAvailable = 0x100,
	kTvStandardMask = 0x600,
	kTvStandardPal = 0x200,
	kTvStandardNtsc = 0x400,
	kTvSupported = 0x800,
	kTvVideoMode = 0x1000,
	kTvOnPrimary = 0x2000
};

}	// namespace BPrivate

#endif
