// Writes a Pixmap as a PNG file (screenshots, the gallery of the look). Any thread.
#ifndef BIVISOR_RENDER_PNG_WRITER_H
#define BIVISOR_RENDER_PNG_WRITER_H

#include "Pixmap.h"

#include <string>

namespace BPrivate {

// B_OK, or B_BAD_VALUE (an empty or inconsistent image, no path) or B_ERROR (the file could
// not be written) with the reason in `error` when it is given.
status_t WritePng(const Pixmap& image, const char* path, std::string* error);

}	// namespace BPrivate

#endif
