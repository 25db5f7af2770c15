/*
 * Turns shapes into pixels: a fill counts the samples inside the shape for each pixel, blends the
 * paint in by that share, and the export divides the alpha out again. Fills build on what is
 * already there, so their order matters.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Samples per pixel along each axis, so coverage moves in steps of 1/16.
const int kSamples = 4;

uint8_t
ToByte(double value)
{
	return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

}	// namespace

Color
Rgb(int red, int green, int blue, double alpha)
{
	return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

Color
Mix(Color from, Color to, double t)
{
	auto lerp = [t](double a, double b) { return a + (b - a) * t; };
	return {lerp(from.red, to.red), lerp(from.green, to.green), lerp(from.blue, to.blue),
		lerp(from.alpha, to.alpha)};
}

Canvas::Canvas(int width, int height, Color background)
	:
	fWidth(width),
	fHeight(height),
	fPixels(static_cast<size_t>(width) * height,
		{background.red * background.alpha, background.green * background.alpha,
			background.blue * background.alpha, background.alpha})
{
}

void
Canvas::Fill(const Shape& shape, Color color)
{
	Fill(shape, [color](double, double) { return color; });
}

void
Canvas::Fill(const Shape& shape, const Paint& paint)
{
	for (int y = 0; y < fHeight; y++) {
		for (int x = 0; x < fWidth; x++) {
			int inside = 0;
			for (int sy = 0; sy < kSamples; sy++) {
				for (int sx = 0; sx < kSamples; sx++) {
					if (shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples))
						inside++;
				}
			}
			// The paint is asked once, at the pixel's centre, so only shape edges are smoothed,
			// not sharp changes within a paint.
			if (inside > 0)
				_Blend(x, y, paint(x + 0.5, y + 0.5), double(inside) / (kSamples * kSamples));
		}
	}
}

std::vector<uint8_t>
Canvas::RgbBytes() const
{
	return _Bytes(false);
}

std::vector<uint8_t>
Canvas::RgbaBytes() const
{
	return _Bytes(true);
}

std::vector<uint8_t>
Canvas::_Bytes(bool withAlpha) const
{
	std::vector<uint8_t> bytes;
	bytes.reserve(fPixels.size() * (withAlpha ? 4 : 3));
	for (const Color& pixel : fPixels) {
		// A fully transparent pixel has zero in its colour channels too; dividing by 1 gives black
		// instead of 0/0.
		double alpha = pixel.alpha > 0 ? pixel.alpha : 1.0;
		bytes.push_back(ToByte(pixel.red / alpha));
		bytes.push_back(ToByte(pixel.green / alpha));
		bytes.push_back(ToByte(pixel.blue / alpha));
		if (withAlpha)
			bytes.push_back(ToByte(pixel.alpha));
	}
	return bytes;
}

void
Canvas::_Blend(int x, int y, Color color, double coverage)
{
	Color& pixel = fPixels[static_cast<size_t>(y) * fWidth + x];
	// Half-opaque white covering half a pixel has alpha 0.25: over opaque black, red becomes 0.25
	// and the pixel's alpha stays 1.
	double alpha = color.alpha * coverage;
	pixel.red = color.red * alpha + pixel.red * (1 - alpha);
	pixel.green = color.green * alpha + pixel.green * (1 - alpha);
	pixel.blue = color.blue * alpha + pixel.blue * (1 - alpha);
	pixel.alpha = alpha + pixel.alpha * (1 - alpha);
}
