// The layout of an executable's resources, as the resource packer writes them and the kit
// reads them. The packed bytes live in the executable's "app_resources" section, so the
// linker provides __start_app_resources and __stop_app_resources around them.
//
// All numbers are little-endian:
//   header:  magic 'RSRC' as the four bytes "RSRC", uint32 version (1), uint32 count
//   entry:   uint32 type ('bits', 'MIMS' ...), int32 id, uint32 name length, name bytes
//            (no terminating zero), uint32 data length, data bytes
// A reader checks every length against the end of the section and stops at the first entry
// that does not fit.
#ifndef BIVISOR_KIT_RESOURCE_FORMAT_H
#define BIVISOR_KIT_RESOURCE_FORMAT_H

#include <SupportDefs.h>

namespace BPrivate {

static const char kResourceMagic[4] = {'R', 'S', 'R', 'C'};
static const uint32 kResourceVersion = 1;

// Resource types and names the platform gives meaning to.
enum : uint32 {
	kBitmapResourceType = 'bits',		// a picture file (JPEG), found by name
	kSignatureResourceType = 'MIMS',	// "BEOS:APP_SIG": the signature, zero-terminated
	kAppFlagsResourceType = 'APPF',		// "BEOS:APP_FLAGS": uint32 launch flags
	kVersionResourceType = 'APPV',		// "BEOS:APP_VERSION": version_info below
	kLargeIconResourceType = 'ICON',	// "BEOS:L:STD_ICON": 32 x 32 RGBA, 4096 bytes
	kMiniIconResourceType = 'MICN'		// "BEOS:M:STD_ICON": 16 x 16 RGBA, 1024 bytes
};

// Our icons are stored as straight RGBA rather than in the platform's 8-bit palette.
struct version_info {
	uint32 major;
	uint32 middle;
	uint32 minor;
	uint32 variety;
	uint32 internal;
	char short_info[64];
	char long_info[256];
};

}	// namespace BPrivate

#endif
