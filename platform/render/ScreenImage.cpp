#include "ScreenImage.h"

#include "SystemPalette.h"
#include "support/ModeFlags.h"

#include <GraphicsDefs.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace BPrivate {

namespace {

const uint32 kOpaqueBlack = 0xff000000;
const uint32 kGapColor = 0xff303030;


uint32
Pack(uint32 red, uint32 green, uint32 blue)
{
	return 0xff000000 | (red << 16) | (green << 8) | blue;
}


// Keeps the top `bits` of a channel and repeats them into the low bits, the way a card
// expands a narrow channel to the monitor's full range (so white stays white).
uint32
Precision(uint32 value, int bits)
{
	uint32 kept = value >> (8 - bits);
	return (kept << (8 - bits)) | (kept >> (2 * bits - 8));
}


int32
Clamp(int32 side)
{
	return std::clamp(side, int32(0), kMaxImageSide);
}

// The rows and columns of an area that lie in the image, for the loops below.
struct PixelSpan {
	int32 left = 0;
	int32 top = 0;
	int32 right = -1;			// exclusive
	int32 bottom = -1;			// exclusive
};


PixelSpan
SpanOf(PixelRows image, BRect area)
{
	PixelSpan span;
	if (!area.IsValid())
		return span;
	span.left = std::max(int32(std::floor(area.left)), int32(0));
	span.top = std::max(int32(std::floor(area.top)), int32(0));
	span.right = std::min(int32(std::floor(area.right)) + 1, image.width);
	span.bottom = std::min(int32(std::floor(area.bottom)) + 1, image.height);
	return span;
}


// Calls `change` on every pixel of the span.
template<typename Change>
void
ForEachPixel(PixelRows image, const PixelSpan& span, Change change)
{
	for (int32 y = span.top; y < span.bottom; y++) {
		uint32* row = image.Row(y);
		for (int32 x = span.left; x < span.right; x++)
			row[x] = change(row[x]);
	}
}


// A screen has few colours and long runs of each, so the nearest palette entry is looked up
// only where the colour changes.
void
ReduceToPalette(PixelRows image, const PixelSpan& span)
{
	uint32 last = 0;
	uint32 reduced = ReducePixel(last, B_CMAP8);
	ForEachPixel(image, span, [&](uint32 pixel) {
		if (pixel != last) {
			last = pixel;
			reduced = ReducePixel(pixel, B_CMAP8);
		}
		return reduced;
	});
}


// Each channel is reduced through a table of its 256 values, the same for every pixel.
void
ReducePrecision(PixelRows image, uint32 space, const PixelSpan& span)
{
	uint32 red[256];
	uint32 green[256];
	uint32 blue[256];
	for (uint32 value = 0; value < 256; value++) {
		uint32 pixel = ReducePixel(value * 0x010101, space);
		red[value] = pixel & 0xff0000;
		green[value] = pixel & 0x00ff00;
		blue[value] = pixel & 0x0000ff;
	}
	ForEachPixel(image, span, [&](uint32 pixel) {
		return kOpaqueBlack | red[(pixel >> 16) & 0xff] | green[(pixel >> 8) & 0xff]
			| blue[pixel & 0xff];
	});
}

}	// namespace


uint32
ReducePixel(uint32 pixel, uint32 space)
{
	uint32 red = (pixel >> 16) & 0xff;
	uint32 green = (pixel >> 8) & 0xff;
	uint32 blue = pixel & 0xff;
	switch (space) {
		case B_CMAP8: {
			rgb_color color = PaletteColor(NearestPaletteIndex(red, green, blue));
			return Pack(color.red, color.green, color.blue);
		}
		case B_RGB15:
			return Pack(Precision(red, 5), Precision(green, 5), Precision(blue, 5));
		case B_RGB16:
			return Pack(Precision(red, 5), Precision(green, 6), Precision(blue, 5));
		default:
			return Pack(red, green, blue);
	}
}


void
ReduceToColorSpace(Pixmap* image, uint32 space)
{
	if (image != nullptr)
		ReduceToColorSpace(image->Rows(), space, BRect(0, 0, image->width - 1, image->height - 1));
}


void
ReduceToColorSpace(PixelRows image, uint32 space, BRect area)
{
	PixelSpan span = SpanOf(image, area);
	switch (space) {
		case B_CMAP8:
			ReduceToPalette(image, span);
			break;
		case B_RGB15:
		case B_RGB16:
			ReducePrecision(image, space, span);
			break;
		default:
			ForEachPixel(image, span, [](uint32 pixel) { return pixel | kOpaqueBlack; });
	}
}


Pixmap
CropImage(const Pixmap& image, int32 left, int32 top, int32 width, int32 height)
{
	Pixmap crop(Clamp(width), Clamp(height), kOpaqueBlack);
	int32 fromX = std::max(left, int32(0));
	int32 toX = std::min(left + crop.width, image.width);
	for (int32 y = 0; y < crop.height && fromX < toX; y++) {
		int32 sourceY = top + y;
		if (sourceY < 0 || sourceY >= image.height)
			continue;
		memcpy(crop.Row(y) + (fromX - left), image.Row(sourceY) + fromX,
			size_t(toX - fromX) * sizeof(uint32));
	}
	return crop;
}


// A single head that shows the whole desktop is the desktop itself, so that the usual
// screen costs no copy of it.
std::vector<Pixmap>
SplitHeads(Pixmap desktop, uint32 headMode, int32 displayWidth, int32 displayHeight)
{
	int32 width = Clamp(displayWidth);
	int32 height = Clamp(displayHeight);
	std::vector<Pixmap> heads;
	heads.reserve(2);
	switch (headMode & kHeadModeMask) {
		case kHeadModeClone:
			heads.push_back(CropImage(desktop, 0, 0, width, height));
			heads.push_back(heads.front());
			break;
		case kHeadModeDual:
			heads.push_back(CropImage(desktop, 0, 0, width, height));
			heads.push_back(CropImage(desktop, width, 0, width, height));
			break;
		case kHeadModeSwitch:
			heads.push_back(CropImage(desktop, width, 0, width, height));
			heads.push_back(CropImage(desktop, 0, 0, width, height));
			break;
		default:
			if (desktop.width == width && desktop.height == height)
				heads.push_back(std::move(desktop));
			else
				heads.push_back(CropImage(desktop, 0, 0, width, height));
	}
	return heads;
}


// A single head is the whole image, so it is handed on rather than copied.
Pixmap
LayOutHeads(std::vector<Pixmap> heads, int32 gap)
{
	if (heads.size() == 1)
		return std::move(heads.front());
	gap = std::max(gap, int32(0));
	int32 width = 0;
	int32 height = 0;
	for (const Pixmap& head : heads) {
		width += head.width + (width > 0 ? gap : 0);
		height = std::max(height, head.height);
	}
	Pixmap image(Clamp(width), Clamp(height), kGapColor);
	int32 left = 0;
	for (const Pixmap& head : heads) {
		for (int32 y = 0; y < head.height && y < image.height; y++) {
			int32 count = std::min(head.width, image.width - left);
			if (count > 0)
				memcpy(image.Row(y) + left, head.Row(y), size_t(count) * sizeof(uint32));
		}
		left += head.width + gap;
	}
	return image;
}

}	// namespace BPrivate
