// A block of 32-bit pixels (0xAARRGGBB in native order, the layout cairo's ARGB32 and RGB24
// surfaces use), owned by value. Window backing stores, composed screens and screenshots are
// pixmaps. PixelRows are pixels of that layout owned elsewhere: a pixmap's, or a presenter's
// own that a screen is composed into.
#ifndef BIVISOR_RENDER_PIXMAP_H
#define BIVISOR_RENDER_PIXMAP_H

#include <SupportDefs.h>

#include <vector>

namespace BPrivate {

struct PixelRows {
	uint32* pixels = nullptr;
	int32 width = 0;
	int32 height = 0;				// rows `width` pixels apart, no padding

	uint32* Row(int32 y) const { return pixels + size_t(y) * size_t(width); }
};


struct Pixmap {
	int32 width = 0;
	int32 height = 0;
	std::vector<uint32> pixels;		// width * height, row by row, no padding

	Pixmap() = default;
	Pixmap(int32 w, int32 h, uint32 fill = 0xff000000)
		: width(w), height(h), pixels(size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0), fill) {}

	uint32* Row(int32 y) { return pixels.data() + size_t(y) * size_t(width); }
	// None when the pixels do not match the size.
	PixelRows Rows()
	{
		if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
			return PixelRows();
		return PixelRows{pixels.data(), width, height};
	}
	const uint32* Row(int32 y) const { return pixels.data() + size_t(y) * size_t(width); }
};

}	// namespace BPrivate

#endif
