// BBitmap: a block of pixels it owns. Rows are padded to four bytes. A bitmap whose bounds
// are invalid, too large, or whose memory could not be had is not valid and has no bits.
#include <Bitmap.h>

#include "support/ModeArithmetic.h"

#include <cmath>
#include <new>

namespace {

// Far more than any picture or screen of this system; they keep a corrupt size from asking
// for gigabytes.
const float kMaxSide = 32767;
const int64 kMaxBytes = int64(1) << 28;

}	// namespace


BBitmap::BBitmap(BRect bounds, color_space space)
	:
	fBounds(bounds),
	fSpace(space),
	fBytesPerRow(0),
	fBits(NULL)
{
	if (!bounds.IsValid() || bounds.Width() > kMaxSide || bounds.Height() > kMaxSide)
		return;
	int64 width = int64(std::floor(bounds.Width())) + 1;
	int64 height = int64(std::floor(bounds.Height())) + 1;
	int64 bytesPerRow = (width * BPrivate::BytesPerPixel(space) + 3) / 4 * 4;
	if (bytesPerRow == 0 || bytesPerRow * height > kMaxBytes)
		return;
	fBits = new (std::nothrow) uint8[size_t(bytesPerRow * height)]();
	if (fBits != NULL)
		fBytesPerRow = int32(bytesPerRow);
}


BBitmap::~BBitmap()
{
	delete[] fBits;
}


status_t
BBitmap::InitCheck() const
{
	if (fBits != NULL)
		return B_OK;
	return fBounds.IsValid() && BPrivate::BytesPerPixel(fSpace) != 0 ? B_NO_MEMORY : B_BAD_VALUE;
}


bool
BBitmap::IsValid() const
{
	return fBits != NULL;
}


BRect
BBitmap::Bounds() const
{
	return fBounds;
}


color_space
BBitmap::ColorSpace() const
{
	return fSpace;
}


void*
BBitmap::Bits() const
{
	return fBits;
}


int32
BBitmap::BitsLength() const
{
	return fBits != NULL ? fBytesPerRow * (int32(std::floor(fBounds.Height())) + 1) : 0;
}


int32
BBitmap::BytesPerRow() const
{
	return fBytesPerRow;
}


const char*
BBitmap::SourceName() const
{
	return fSourceName.c_str();
}


void
BBitmap::SetSourceName(const char* name)
{
	fSourceName = name != NULL ? name : "";
}
