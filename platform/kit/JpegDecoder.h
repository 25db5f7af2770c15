// Decoding of picture data into bitmaps, and finding the data by name: a file first, then the
// application's resources.
#ifndef BIVISOR_KIT_JPEG_DECODER_H
#define BIVISOR_KIT_JPEG_DECODER_H

#include <SupportDefs.h>

#include <span>
#include <string>

class BBitmap;

namespace BPrivate {

class Resources;

// A new B_RGB32 bitmap (B, G, R, A bytes, alpha 255) from JPEG data, or null (with the
// reason, when `reason` is given) when the data is not a JPEG picture, is corrupt or is over
// the decoding budget. A picture of more than a million pixels is decoded scaled down by
// the library (M/8 of its size) to the largest size within that; one in several scans may
// hold 32 MB of coefficients and take 16 passes over that much at most.
BBitmap* DecodeJpeg(std::span<const uint8> data, std::string* reason = nullptr);

// The bitmap named `name`: from the file of that name in the working folder, else from the
// 'bits' resource of that name in `resources`; null when neither gives a picture. A file
// that is there but cannot be shown is one warning line on stderr. The bitmap's source name
// is `name`.
BBitmap* LoadBitmap(const char* name, const Resources& resources);

}	// namespace BPrivate

#endif
