// Writes the program's 32 x 32 icon (raw RGBA rows, straight alpha) as a PNG for the desktop's
// icon theme:
//   icon_png ICON.rgba OUT.png
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

const int kSize = 32;


// Cairo keeps pixels as native 32-bit words with premultiplied alpha.
uint32_t
Premultiplied(const uint8_t* rgba)
{
	uint32_t alpha = rgba[3];
	auto scaled = [alpha](uint8_t value) { return (uint32_t(value) * alpha + 127) / 255; };
	return alpha << 24 | scaled(rgba[0]) << 16 | scaled(rgba[1]) << 8 | scaled(rgba[2]);
}

}	// namespace


int
main(int argc, char** argv)
{
	if (argc != 3) {
		std::fprintf(stderr, "usage: icon_png ICON.rgba OUT.png\n");
		return 2;
	}
	std::ifstream in(argv[1], std::ios::binary);
	std::vector<uint8_t> rgba((std::istreambuf_iterator<char>(in)),
		std::istreambuf_iterator<char>());
	if (rgba.size() != size_t(kSize * kSize * 4)) {
		std::fprintf(stderr, "icon_png: %s is not a 32 x 32 RGBA icon\n", argv[1]);
		return 1;
	}
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
	cairo_surface_flush(surface);
	unsigned char* data = cairo_image_surface_get_data(surface);
	int stride = cairo_image_surface_get_stride(surface);
	for (int y = 0; y < kSize; y++) {
		auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
		for (int x = 0; x < kSize; x++)
			row[x] = Premultiplied(&rgba[size_t((y * kSize + x) * 4)]);
	}
	cairo_surface_mark_dirty(surface);
	cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
	cairo_surface_destroy(surface);
	if (status != CAIRO_STATUS_SUCCESS) {
		std::fprintf(stderr, "icon_png: cannot write %s: %s\n", argv[2],
			cairo_status_to_string(status));
		return 1;
	}
	return 0;
}
