// The bitmap half of the Painter: plain, scaled and tiled copies of B_RGB32 pixels.
#include "Painter.h"

#include <InterfaceDefs.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace BPrivate {

namespace {

const int32 kMaxBitmapSide = 32767;


bool
IsUsable(const BitmapBits& bitmap)
{
	return bitmap.bits != nullptr && bitmap.width > 0 && bitmap.height > 0
		&& bitmap.width <= kMaxBitmapSide && bitmap.height <= kMaxBitmapSide
		&& bitmap.bytesPerRow >= bitmap.width * 4;
}

}	// namespace


// Wraps the caller's pixels without copying when cairo can read them in place (rows 4-byte
// aligned); otherwise copies them into `copy`, which must outlive the surface. The surface
// is RGB24, so the unused fourth byte of B_RGB32 never makes a picture transparent.
cairo_surface_t*
Painter::_SourceSurface(const BitmapBits& bitmap, std::vector<uint32>* copy) const
{
	const unsigned char* bits = static_cast<const unsigned char*>(bitmap.bits);
	int32 stride = bitmap.bytesPerRow;
	if (stride % 4 != 0 || reinterpret_cast<uintptr_t>(bits) % 4 != 0) {
		copy->resize(size_t(bitmap.width) * size_t(bitmap.height));
		for (int32 y = 0; y < bitmap.height; y++) {
			memcpy(copy->data() + size_t(y) * size_t(bitmap.width),
				bits + size_t(y) * size_t(stride), size_t(bitmap.width) * 4);
		}
		bits = reinterpret_cast<const unsigned char*>(copy->data());
		stride = bitmap.width * 4;
	}
	// Cairo only reads from a source surface, so handing it the const pixels is safe.
	return cairo_image_surface_create_for_data(const_cast<unsigned char*>(bits),
		CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height, stride);
}


status_t
Painter::DrawBitmap(const BitmapBits& bitmap, BPoint where)
{
	BRect destination(where.x, where.y, std::floor(where.x) + bitmap.width - 1,
		std::floor(where.y) + bitmap.height - 1);
	return TileBitmap(bitmap, destination, where, 0);
}


status_t
Painter::DrawBitmap(const BitmapBits& bitmap, BRect destination)
{
	if (!IsUsable(bitmap))
		return B_BAD_VALUE;
	if (fContext == nullptr || !destination.IsValid())
		return B_OK;

	std::vector<uint32> copy;
	cairo_surface_t* source = _SourceSurface(bitmap, &copy);
	double left = std::floor(destination.left);
	double top = std::floor(destination.top);
	double width = std::floor(destination.right) + 1 - left;
	double height = std::floor(destination.bottom) + 1 - top;

	cairo_save(fContext);
	_RectPath(destination, 0);
	cairo_clip(fContext);
	cairo_translate(fContext, left, top);
	cairo_scale(fContext, width / bitmap.width, height / bitmap.height);
	cairo_set_source_surface(fContext, source, 0, 0);
	cairo_pattern_t* pattern = cairo_get_source(fContext);
	cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
	bool sameSize = width == bitmap.width && height == bitmap.height;
	cairo_pattern_set_filter(pattern, sameSize ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
	cairo_paint(fContext);
	cairo_restore(fContext);
	cairo_surface_destroy(source);
	return B_OK;
}


// One repeating pattern serves every option: the clip limits it to the rect, and along an
// axis that is not tiled also to the single copy's band through the anchor.
status_t
Painter::TileBitmap(const BitmapBits& bitmap, BRect rect, BPoint anchor, uint32 options)
{
	if (!IsUsable(bitmap))
		return B_BAD_VALUE;
	if (fContext == nullptr || !rect.IsValid())
		return B_OK;

	double x = std::floor(anchor.x);
	double y = std::floor(anchor.y);
	BRect band = rect;
	if ((options & B_TILE_BITMAP_X) == 0) {
		band.left = std::max(band.left, float(x));
		band.right = std::min(band.right, float(x + bitmap.width - 1));
	}
	if ((options & B_TILE_BITMAP_Y) == 0) {
		band.top = std::max(band.top, float(y));
		band.bottom = std::min(band.bottom, float(y + bitmap.height - 1));
	}
	if (!band.IsValid())
		return B_OK;

	std::vector<uint32> copy;
	cairo_surface_t* source = _SourceSurface(bitmap, &copy);
	cairo_save(fContext);
	_RectPath(band, 0);
	cairo_clip(fContext);
	cairo_set_source_surface(fContext, source, x, y);
	cairo_pattern_t* pattern = cairo_get_source(fContext);
	cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
	cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
	cairo_paint(fContext);
	cairo_restore(fContext);
	cairo_surface_destroy(source);
	return B_OK;
}

}	// namespace BPrivate
