// A block of 32-bit pixels (0xAARRGGBB in native order, the layout cairo's ARGB32 and RGB24
// surfaces use), owned by value. Window backing stores, composed screens and screenshots are
// pixmaps.
#ifndef BIVISOR_RENDER_PIXMAP_H
#define BIVISOR_RENDER_PIXMAP_H

#include <SupportDefs.h>

#include <vector>

namespace BPrivate {

struct Pixmap {
	int32 width = 0;
	int32 height = 0;
	std::vector<uint32> pixels;		// width * height, row by row, no padding

	Pixmap() = default;
	Pixmap(int32 w, int32 h, uint32 fill = 0xff000000)
		: width(w), height(h), pixels(size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0), fill) {}

	uint32* Row(int32 y) { return pixels.data() + size_t(y) * size_t(width); }
	const uint32* Row(int32 y) const { return pixels.data() + size_t(y) * size_t(width); }
};

}	// namespace BPrivate

#endif
