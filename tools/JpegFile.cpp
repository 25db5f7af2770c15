/*
 * Compresses the canvas's RGB rows with libjpeg into a buffer the library allocates, then copies
 * that into the returned vector.
 */
#include "JpegFile.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

std::vector<uint8_t>
EncodeJpeg(const Canvas& canvas, int quality)
{
	jpeg_compress_struct info;
	jpeg_error_mgr errors;
	// The error manager must be set before jpeg_create_compress, which may already report through
	// it.
	info.err = jpeg_std_error(&errors);
	jpeg_create_compress(&info);

	unsigned char* buffer = nullptr;
	unsigned long size = 0;
	jpeg_mem_dest(&info, &buffer, &size);

	info.image_width = canvas.Width();
	info.image_height = canvas.Height();
	info.input_components = 3;
	info.in_color_space = JCS_RGB;
	// The defaults depend on in_color_space and overwrite earlier settings, so the quality and
	// coding choices come after them.
	jpeg_set_defaults(&info);
	jpeg_set_quality(&info, quality, TRUE);
	// Huffman tables fitted to the picture keep it baseline and buy a few quality steps at
	// the same size.
	info.optimize_coding = TRUE;
	jpeg_start_compress(&info, TRUE);

	std::vector<uint8_t> pixels = canvas.RgbBytes();
	const size_t stride = static_cast<size_t>(canvas.Width()) * 3;
	while (info.next_scanline < info.image_height) {
		JSAMPROW row = pixels.data() + info.next_scanline * stride;
		jpeg_write_scanlines(&info, &row, 1);
	}
	jpeg_finish_compress(&info);
	jpeg_destroy_compress(&info);

	// Destroying the compressor does not free the memory destination's buffer, so it is released
	// here once copied.
	std::vector<uint8_t> bytes(buffer, buffer + size);
	free(buffer);
	return bytes;
}
