#include "PngWriter.h"

#include <cairo.h>

namespace BPrivate {

namespace {

const int32 kMaxPngSide = 32767;


status_t
_Fail(status_t status, const std::string& reason, std::string* error)
{
	if (error != nullptr)
		*error = reason;
	return status;
}

}	// namespace


// The pixmap is written as opaque RGB: composed screens have no meaningful alpha, and a
// stray transparent pixel must not punch a hole into a screenshot.
status_t
WritePng(const Pixmap& image, const char* path, std::string* error)
{
	if (path == nullptr || path[0] == '\0')
		return _Fail(B_BAD_VALUE, "no file name given", error);
	if (image.width <= 0 || image.height <= 0 || image.width > kMaxPngSide
		|| image.height > kMaxPngSide
		|| image.pixels.size() != size_t(image.width) * size_t(image.height))
		return _Fail(B_BAD_VALUE, "the image is empty or its size is unusable", error);

	// Cairo only reads the pixels while writing, so the const data is safe to hand it.
	cairo_surface_t* surface = cairo_image_surface_create_for_data(
		reinterpret_cast<unsigned char*>(const_cast<uint32*>(image.pixels.data())),
		CAIRO_FORMAT_RGB24, image.width, image.height, image.width * 4);
	cairo_status_t status = cairo_surface_write_to_png(surface, path);
	cairo_surface_destroy(surface);
	if (status != CAIRO_STATUS_SUCCESS) {
		return _Fail(B_ERROR, std::string("cannot write ") + path + ": "
			+ cairo_status_to_string(status), error);
	}
	return B_OK;
}

}	// namespace BPrivate
