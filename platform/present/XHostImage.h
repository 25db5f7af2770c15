// Sending a pixmap's rows to a window of an X display, in the screen's own pixel layout,
// cut into as many requests as the server's request size needs. Pure apart from the requests
// it queues; the caller flushes.
#ifndef BIVISOR_PRESENT_X_HOST_IMAGE_H
#define BIVISOR_PRESENT_X_HOST_IMAGE_H

#include "XHostConnection.h"
#include "render/Pixmap.h"

namespace BPrivate {

// One 0xAARRGGBB pixel as the screen stores it.
uint32 ScreenPixel(uint32 pixel, const XPixelFormat& format);

// The pixels converted to the layout, rows padded to 32 bits (what an X server wants);
// for tests and for screens whose layout is not ours.
std::vector<uint8> ConvertRows(const Pixmap& image, int32 top, int32 rows,
	const XPixelFormat& format);

// Draws rows top..bottom (clamped to the image) at the window's top-left.
void PutRows(xcb_connection_t* connection, xcb_drawable_t window, xcb_gcontext_t context,
	const XPixelFormat& format, const Pixmap& image, int32 top, int32 bottom);

}	// namespace BPrivate

#endif
