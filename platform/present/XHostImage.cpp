/*
 * Turns 0xAARRGGBB pixmap rows into the screen's pixel layout and queues them as image requests.
 * PutRows clamps the range and cuts it into bands; a native format sends the pixmap's own memory,
 * any other goes through ConvertRows and ScreenPixel. Both paths take their row length from
 * RowBytes.
 */
#include "XHostImage.h"

#include <algorithm>
#include <bit>

namespace BPrivate {

namespace {

// One 8-bit channel moved into a mask's place, keeping its top bits.
uint32
Channel(uint32 value, uint32 mask)
{
	if (mask == 0)
		return 0;
	int shift = std::countr_zero(mask);
	int bits = std::popcount(mask);
	// With mask 0xf800, 0xff drops three bits to 0x1f and shifts by 11 to 0xf800; a ten-bit mask
	// gets 0x3fc before the shift, its low two bits zero.
	return (bits >= 8 ? value << (bits - 8) : value >> (8 - bits)) << shift & mask;
}


size_t
RowBytes(int32 width, const XPixelFormat& format)
{
	// Rounds up to whole 32-bit words: 3 pixels of 16 bits are 48 bits, so 8 bytes.
	return (size_t(width) * format.bitsPerPixel + 31) / 32 * 4;
}

}	// namespace


uint32
ScreenPixel(uint32 pixel, const XPixelFormat& format)
{
	return Channel(pixel >> 16 & 0xff, format.redMask)
		| Channel(pixel >> 8 & 0xff, format.greenMask)
		| Channel(pixel & 0xff, format.blueMask);
}


std::vector<uint8>
ConvertRows(const Pixmap& image, int32 top, int32 rows, const XPixelFormat& format)
{
	size_t rowBytes = RowBytes(image.width, format);
	size_t bytesPerPixel = format.bitsPerPixel / 8;
	std::vector<uint8> data(rowBytes * size_t(rows));
	for (int32 y = 0; y < rows; y++) {
		const uint32* source = image.Row(top + y);
		uint8* target = data.data() + rowBytes * size_t(y);
		for (int32 x = 0; x < image.width; x++) {
			uint32 pixel = ScreenPixel(source[x], format);
			for (size_t i = 0; i < bytesPerPixel; i++) {
				size_t at = format.lsbFirst ? i : bytesPerPixel - 1 - i;
				target[size_t(x) * bytesPerPixel + at] = uint8(pixel >> (8 * i));
			}
		}
	}
	return data;
}


void
PutRows(xcb_connection_t* connection, xcb_drawable_t window, xcb_gcontext_t context,
	const XPixelFormat& format, const Pixmap& image, int32 top, int32 bottom)
{
	top = std::max(top, 0);
	// The last row is inclusive, so a caller may pass INT_MAX for the whole image.
	bottom = std::min(bottom, image.height - 1);
	if (image.width <= 0 || top > bottom || (format.bitsPerPixel != 16
			&& format.bitsPerPixel != 32))
		return;
	size_t rowBytes = RowBytes(image.width, format);
	// The request's own header takes 24 bytes of the largest request the server takes.
	size_t room = size_t(xcb_get_maximum_request_length(connection)) * 4 - 24;
	// At least one row, or the loop would never advance.
	int32 band = int32(std::max<size_t>(room / rowBytes, 1));
	for (int32 y = top; y <= bottom; y += band) {
		int32 rows = std::min(band, bottom - y + 1);
		std::vector<uint8> converted;
		// A native band goes out as one block, so its rows must follow each other in memory
		// without gaps.
		const uint8* data = reinterpret_cast<const uint8*>(image.Row(y));
		if (!format.IsNative()) {
			converted = ConvertRows(image, y, rows, format);
			data = converted.data();
		}
		xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, context,
			uint16(image.width), uint16(rows), 0, int16(y), 0, format.depth,
			uint32(rowBytes * size_t(rows)), data);
	}
}

}	// namespace BPrivate
