// Writes the program's icon at one size as a PNG for the desktop's icon theme, drawn from the
// same artwork as the icons in the executable:
//   icon_png SIZE OUT.png
#include "Artwork.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Cairo keeps pixels as native 32-bit words with premultiplied alpha.
uint32_t
Premultiplied(const uint8_t* rgba)
{
	uint32_t alpha = rgba[3];
	auto scaled = [alpha](uint8_t value) { return (uint32_t(value) * alpha + 127) / 255; };
	return alpha << 24 | scaled(rgba[0]) << 16 | scaled(rgba[1]) << 8 | scaled(rgba[2]);
}


cairo_status_t
WritePng(const std::vector<uint8_t>& rgba, int size, const char* path)
{
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
	cairo_surface_flush(surface);
	unsigned char* data = cairo_image_surface_get_data(surface);
	int stride = cairo_image_surface_get_stride(surface);
	for (int y = 0; y < size; y++) {
		auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
		for (int x = 0; x < size; x++)
			row[x] = Premultiplied(&rgba[size_t((y * size + x) * 4)]);
	}
	cairo_surface_mark_dirty(surface);
	cairo_status_t status = cairo_surface_write_to_png(surface, path);
	cairo_surface_destroy(surface);
	return status;
}

}	// namespace


int
main(int argc, char** argv)
{
	int size = argc == 3 ? std::atoi(argv[1]) : 0;
	if (size < 16 || size > 512) {
		std::fprintf(stderr, "usage: icon_png SIZE OUT.png (SIZE from 16 to 512)\n");
		return 2;
	}
	cairo_status_t status = WritePng(DrawIcon(size).RgbaBytes(), size, argv[2]);
	if (status != CAIRO_STATUS_SUCCESS) {
		std::fprintf(stderr, "icon_png: cannot write %s: %s\n", argv[2],
			cairo_status_to_string(status));
		return 1;
	}
	return 0;
}
