// JPEG data of arbitrary bytes. The decoder gives null for anything it cannot decode whole;
// a bitmap it gives is valid, within its size limit, and owns every row it reports.
#include "kit/JpegDecoder.h"

#include "FuzzCheck.h"

#include <Bitmap.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::unique_ptr<BBitmap> bitmap(BPrivate::DecodeJpeg(std::span<const uint8>(data, size)));
	if (!bitmap)
		return 0;
	FUZZ_CHECK(bitmap->IsValid() && bitmap->ColorSpace() == B_RGB32);
	BRect bounds = bitmap->Bounds();
	FUZZ_CHECK(bounds.Width() + 1 <= 8192 && bounds.Height() + 1 <= 8192);
	// The last byte of the last row must be the bitmap's own, which the sanitizer checks.
	const uint8* bits = static_cast<const uint8*>(bitmap->Bits());
	size_t length = size_t(bitmap->BytesPerRow()) * size_t(bounds.Height() + 1);
	FUZZ_CHECK(bits[length - 1] == 255);
	return 0;
}
