// Baseline JPEG encoding of a canvas, kept in memory so that the quality can be tuned to a
// size before anything is written.
#ifndef BIVISOR_TOOLS_JPEG_FILE_H
#define BIVISOR_TOOLS_JPEG_FILE_H

#include "Canvas.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> EncodeJpeg(const Canvas& canvas, int quality);

#endif
