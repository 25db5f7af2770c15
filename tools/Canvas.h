// A small RGBA canvas for drawing the program's pictures and icons at build time.
//
// Shapes are given as predicates over canvas coordinates (pixel units, the pixel at column x
// covering x to x + 1) and painted antialiased: every pixel is sampled on a regular grid and
// the colour is blended in by the share of samples that fall inside. The artwork is small
// enough that this brute force costs nothing, and it keeps every shape a one-line lambda.
#ifndef BIVISOR_TOOLS_CANVAS_H
#define BIVISOR_TOOLS_CANVAS_H

#include <cstdint>
#include <functional>
#include <vector>

struct Color {
	double red;
	double green;
	double blue;
	double alpha = 1.0;
};

// Channels as 0-255 values, alpha as 0-1.
Color Rgb(int red, int green, int blue, double alpha = 1.0);

// Linear blend: t = 0 gives from, t = 1 gives to.
Color Mix(Color from, Color to, double t);

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Color(double x, double y)>;

class Canvas {
public:
	Canvas(int width, int height, Color background);

	int Width() const { return fWidth; }
	int Height() const { return fHeight; }

	void Fill(const Shape& shape, Color color);
	void Fill(const Shape& shape, const Paint& paint);

	// Rows top to bottom, straight (not premultiplied) colour.
	std::vector<uint8_t> RgbBytes() const;
	std::vector<uint8_t> RgbaBytes() const;

private:
	std::vector<uint8_t> _Bytes(bool withAlpha) const;
	void _Blend(int x, int y, Color color, double coverage);

	int fWidth;
	int fHeight;
	// Premultiplied, so that blending translucent shapes over transparent pixels stays exact.
	std::vector<Color> fPixels;
};

#endif
