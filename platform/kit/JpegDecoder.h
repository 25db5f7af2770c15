// Decoding of picture data into bitmaps, and finding the data by name: a file first, then the
// application's resources.
#ifndef BIVISOR_KIT_JPEG_DECODER_H
#define BIVISOR_KIT_JPEG_DECODER_H

#include <SupportDefs.h>

#include <span>

class BBitmap;

namespace BPrivate {

class Resources;

// A new B_RGB32 bitmap (B, G, R, A bytes, alpha 255) from JPEG data, or null when the data is
// not a JPEG picture or is corrupt. Pictures larger than 8192 pixels on a side are refused.
BBitmap* DecodeJpeg(std::span<const uint8> data);

// The bitmap named `name`: from the file of that name in the working folder, else from the
// 'bits' resource of that name in `resources`; null when neither gives a picture. The
// bitmap's source name is `name`.
BBitmap* LoadBitmap(const char* name, const Resources& resources);

}	// namespace BPrivate

#endif
