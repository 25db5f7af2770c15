#include "SystemPalette.h"

#include <cstdlib>

namespace BPrivate {

namespace {

constexpr int32 kCubeLevels = 6;
constexpr int32 kCubeStep = 51;			// 255 / (kCubeLevels - 1)
constexpr int32 kCubeSize = kCubeLevels * kCubeLevels * kCubeLevels;
constexpr int32 kGrayCount = kPaletteSize - kCubeSize;
// Grays k * 255 / 41 for k = 1 ... 40: none of them falls on one of the cube's grays.
constexpr int32 kGrayDivisor = kGrayCount + 1;


int32
GrayLevel(int32 k)
{
	return (k * 255 + kGrayDivisor / 2) / kGrayDivisor;
}


int32
CubeLevel(uint8 value)
{
	return (value + kCubeStep / 2) / kCubeStep;
}


int32
Distance(rgb_color color, int32 red, int32 green, int32 blue)
{
	int32 dr = color.red - red;
	int32 dg = color.green - green;
	int32 db = color.blue - blue;
	return dr * dr + dg * dg + db * db;
}


// The distance to a gray is smallest at the mean of the three channels, so the ramp entry
// nearest to the mean is the nearest gray overall. The mean is kept as the channels' sum to
// stay exact.
int32
NearestGrayIndex(int32 sum)
{
	int32 k = (sum * kGrayDivisor + 382) / 765;
	if (k < 1)
		k = 1;
	if (k > kGrayCount)
		k = kGrayCount;
	int32 best = k;
	for (int32 candidate = k - 1; candidate <= k + 1; candidate++) {
		if (candidate >= 1 && candidate <= kGrayCount
			&& abs(3 * GrayLevel(candidate) - sum) < abs(3 * GrayLevel(best) - sum))
			best = candidate;
	}
	return kCubeSize + best - 1;
}

}	// namespace


rgb_color
PaletteColor(int32 index)
{
	if (index < 0 || index >= kPaletteSize)
		index = 0;
	if (index < kCubeSize) {
		return rgb_color{uint8(index / 36 * kCubeStep), uint8(index / 6 % 6 * kCubeStep),
			uint8(index % 6 * kCubeStep), 255};
	}
	uint8 gray = uint8(GrayLevel(index - kCubeSize + 1));
	return rgb_color{gray, gray, gray, 255};
}


// The cube is separable, so rounding each channel finds its nearest entry; the only other
// candidate is the nearest ramp gray.
uint8
NearestPaletteIndex(uint8 red, uint8 green, uint8 blue)
{
	int32 cube = CubeLevel(red) * 36 + CubeLevel(green) * 6 + CubeLevel(blue);
	int32 gray = NearestGrayIndex(red + green + blue);
	rgb_color color = {red, green, blue, 255};
	rgb_color cubeColor = PaletteColor(cube);
	rgb_color grayColor = PaletteColor(gray);
	int32 cubeDistance = Distance(color, cubeColor.red, cubeColor.green, cubeColor.blue);
	int32 grayDistance = Distance(color, grayColor.red, grayColor.green, grayColor.blue);
	return uint8(grayDistance < cubeDistance ? gray : cube);
}

}	// namespace BPrivate
