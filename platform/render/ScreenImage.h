// The screen as a card shows it: pure functions that turn the composed desktop into what the
// heads display (its colour depth, its split between the heads) and lay the heads out for
// the presentation. Nothing here keeps state; any thread may call them.
#ifndef BIVISOR_RENDER_SCREEN_IMAGE_H
#define BIVISOR_RENDER_SCREEN_IMAGE_H

#include "Pixmap.h"

#include <Rect.h>

#include <vector>

namespace BPrivate {

// Heads and presentation images are never made larger than this in either direction; a
// request beyond it is clamped.
constexpr int32 kMaxImageSide = 16384;

// A pixel as a screen in a colour space shows it: B_CMAP8 through the system palette,
// B_RGB15 and B_RGB16 at 5-5-5 and 5-6-5 precision; every other space keeps all 8 bits.
uint32 ReducePixel(uint32 pixel, uint32 space);
void ReduceToColorSpace(Pixmap* image, uint32 space);
// The same inside the pixels of `area` only (cut to the image).
void ReduceToColorSpace(PixelRows image, uint32 space, BRect area);

// The images of the heads, primary first, for a desktop and a head mode (kHeadModeSingle,
// _Clone, _Dual or _Switch of support/ModeFlags.h): single shows one head, clone two heads of
// the same picture, dual the desktop's left part on the primary and the next part on the
// secondary, switch the same two parts exchanged. Each head is displayWidth x displayHeight;
// what lies beyond the desktop is black. A size of 0 or less gives empty heads.
std::vector<Pixmap> SplitHeads(Pixmap desktop, uint32 headMode, int32 displayWidth,
	int32 displayHeight);

// The part of an image at a position, black where it lies outside the image.
Pixmap CropImage(const Pixmap& image, int32 left, int32 top, int32 width, int32 height);
// The heads left to right, top-aligned, `gap` pixels apart on a dark background.
Pixmap LayOutHeads(std::vector<Pixmap> heads, int32 gap);

}	// namespace BPrivate

#endif
