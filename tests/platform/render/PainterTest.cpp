// The painter's drawing model: inclusive rects, crisp 1-pixel strokes, origin and clip, and
// bitmaps drawn plainly, scaled and tiled.
#include "render/Painter.h"

#include <InterfaceDefs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace BPrivate {
namespace {

// Draws shapes, text and bitmaps through a Painter onto small pixmaps and compares the pixels that
// result. Covered sums up a picture as the bounds and the number of its non-white pixels, while At
// reads single ones. Many tests read the pixmap while its painter still exists, so a drawing call
// must have reached the pixels by the time it returns.
const rgb_color kRed = {255, 0, 0, 255};
const uint32 kWhitePixel = 0xffffffff;
const uint32 kRedPixel = 0xffff0000;


uint32
At(const Pixmap& pixmap, int32 x, int32 y)
{
	return pixmap.Row(y)[x];
}


// The pixels that differ from white, as a bounding rect and a count.
struct Coverage {
	// The bounds start inverted so that the first pixel found replaces all four. If none is found
	// they stay that way, which is what the "invalid rect" case expects.
	int32 left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};


Coverage
Covered(const Pixmap& pixmap)
{
	Coverage coverage;
	for (int32 y = 0; y < pixmap.height; y++) {
		for (int32 x = 0; x < pixmap.width; x++) {
			if (At(pixmap, x, y) == kWhitePixel)
				continue;
			coverage.left = std::min(coverage.left, x);
			coverage.top = std::min(coverage.top, y);
			coverage.right = std::max(coverage.right, x);
			coverage.bottom = std::max(coverage.bottom, y);
			coverage.count++;
		}
	}
	return coverage;
}


// The bounds alone could not tell an outline from a filled rect; the count does. The draw member
// is a plain function pointer, so its lambdas cannot capture anything.
struct ShapeCase {
	const char* name;
	void (*draw)(Painter&);
	int32 left, top, right, bottom, count;
};


TEST(PainterTest, ShapesCoverExactlyTheirPixels)
{
	// Fractional edges are rounded down before filling: 2.7 to 5.9 covers columns 2 to 5 and 3.2
	// to 6.5 covers rows 3 to 6, which is 4 x 4 = 16 pixels. The stroked rect is 10 x 6, and its
	// corners count once: two rows of 10 and two columns of 4 make 28.
	const ShapeCase cases[] = {
		{"fill 10x10", [](Painter& p) { p.FillRect(BRect(0, 0, 9, 9)); }, 0, 0, 9, 9, 100},
		{"fill one pixel", [](Painter& p) { p.FillRect(BRect(4, 5, 4, 5)); }, 4, 5, 4, 5, 1},
		{"fill fractional", [](Painter& p) { p.FillRect(BRect(2.7f, 3.2f, 5.9f, 6.5f)); },
			2, 3, 5, 6, 16},
		{"stroke rect", [](Painter& p) { p.StrokeRect(BRect(2, 2, 11, 7)); }, 2, 2, 11, 7,
			2 * 10 + 2 * 4},
		{"stroke thin rect", [](Painter& p) { p.StrokeRect(BRect(3, 3, 3, 8)); }, 3, 3, 3, 8, 6},
		{"horizontal line", [](Painter& p) { p.StrokeLine(BPoint(1, 4), BPoint(10, 4)); },
			1, 4, 10, 4, 10},
		{"vertical line", [](Painter& p) { p.StrokeLine(BPoint(6, 2), BPoint(6, 12)); },
			6, 2, 6, 12, 11},
		{"reversed line", [](Painter& p) { p.StrokeLine(BPoint(10, 4), BPoint(1, 4)); },
			1, 4, 10, 4, 10},
		{"point line", [](Painter& p) { p.StrokeLine(BPoint(7, 7), BPoint(7, 7)); },
			7, 7, 7, 7, 1},
		{"invalid rect", [](Painter& p) { p.FillRect(BRect(5, 5, 4, 4)); }, 1 << 30, 1 << 30,
			-1, -1, 0},
	};
	for (const ShapeCase& shape : cases) {
		Pixmap pixmap(20, 20, kWhitePixel);
		{
			Painter painter(&pixmap);
			ASSERT_EQ(painter.InitCheck(), B_OK);
			painter.SetHighColor(kRed);
			shape.draw(painter);
		}
		Coverage coverage = Covered(pixmap);
		EXPECT_EQ(coverage.left, shape.left) << shape.name;
		EXPECT_EQ(coverage.top, shape.top) << shape.name;
		EXPECT_EQ(coverage.right, shape.right) << shape.name;
		EXPECT_EQ(coverage.bottom, shape.bottom) << shape.name;
		EXPECT_EQ(coverage.count, shape.count) << shape.name;
		for (int32 y = coverage.top; y <= coverage.bottom && shape.count > 0; y++) {
			for (int32 x = coverage.left; x <= coverage.right; x++) {
				uint32 pixel = At(pixmap, x, y);
				// A stroke lying between two pixel rows would be smoothed into pale red on both,
				// so a mixed colour fails here.
				EXPECT_TRUE(pixel == kRedPixel || pixel == kWhitePixel)
					<< shape.name << ": blurred pixel at " << x << "," << y;
			}
		}
	}
}


TEST(PainterTest, OriginAndClipFollowTheStateStack)
{
	Pixmap pixmap(30, 30, kWhitePixel);
	Painter painter(&pixmap);
	painter.SetHighColor(kRed);
	EXPECT_EQ(painter.ClipBounds(), BRect(0, 0, 29, 29));
	painter.PushState();
	painter.Translate(BPoint(10, 5));
	// The clip is in the moved coordinates and covers the pixels from 10, 5 to 14, 9.
	painter.ClipTo(BRect(0, 0, 4, 4));
	EXPECT_EQ(painter.ClipBounds(), BRect(0, 0, 4, 4));
	painter.PushState();
	// A default BRect is invalid and leaves nothing to draw on. The PopState below must bring back
	// the 5 x 5 clip, or the blue fill would not show.
	painter.ClipTo(BRect());
	EXPECT_FALSE(painter.ClipBounds().IsValid());
	painter.PopState();
	// The colour belongs to the pushed state too: after the next PopState the high color is red
	// again and the origin is back at 0, 0.
	painter.SetHighColor(rgb_color{0, 0, 255, 255});
	painter.FillRect(BRect(-3, -3, 20, 20));
	painter.PopState();
	painter.FillRect(BRect(0, 0, 0, 0));
	// Two pushes, three pops: this one has no state to restore and must do no harm.
	painter.PopState();

	Coverage coverage = Covered(pixmap);
	EXPECT_EQ(coverage.count, 25 + 1);
	EXPECT_EQ(At(pixmap, 10, 5), 0xff0000ffu);
	EXPECT_EQ(At(pixmap, 14, 9), 0xff0000ffu);
	EXPECT_EQ(At(pixmap, 15, 9), kWhitePixel);
	EXPECT_EQ(At(pixmap, 0, 0), kRedPixel);
}


TEST(PainterTest, CopyModeIgnoresAlphaAndAlphaModeBlends)
{
	Pixmap pixmap(4, 1, kWhitePixel);
	Painter painter(&pixmap);
	// In the default mode even a fully transparent colour is written, and it comes out as opaque
	// black.
	painter.SetHighColor(rgb_color{0, 0, 0, 0});
	painter.FillRect(BRect(0, 0, 0, 0));
	painter.SetPaintMode(kPaintAlpha);
	painter.SetHighColor(rgb_color{0, 0, 0, 128});
	painter.FillRect(BRect(1, 0, 1, 0));
	EXPECT_EQ(At(pixmap, 0, 0), 0xff000000u);
	uint32 gray = At(pixmap, 1, 0) & 0xff;
	// Black at 128 of 255 over white leaves about 127; the range allows for rounding.
	EXPECT_GT(gray, 100u);
	EXPECT_LT(gray, 160u);
}


TEST(PainterTest, UnusableTargetsDrawNothingAndDoNotCrash)
{
	Pixmap empty;
	// This one claims a size but holds no pixels, so it has to be refused before anything touches
	// its buffer.
	Pixmap huge;
	huge.width = 40000;
	huge.height = 1;
	for (Pixmap* target : {static_cast<Pixmap*>(nullptr), &empty, &huge}) {
		Painter painter(target);
		EXPECT_EQ(painter.InitCheck(), B_NO_INIT);
		painter.FillRect(BRect(0, 0, 9, 9));
		painter.DrawString("text", BPoint(0, 10));
		painter.PopState();
	}
}


TEST(PainterTest, TextIsDrawnEvenAfterMalformedText)
{
	Pixmap pixmap(60, 20, kWhitePixel);
	Painter painter(&pixmap);
	// The byte ff never occurs in UTF-8, and c3 lacks the byte that should follow it. A cairo
	// context that meets an error stays in it and draws nothing more, so such text must not reach
	// cairo as it is.
	painter.DrawString("\xff\xc3", BPoint(2, 14));
	Pixmap clean = pixmap;
	// The pixels are wiped but the painter is kept, since its state after the malformed text is
	// what the next string tests.
	std::fill(pixmap.pixels.begin(), pixmap.pixels.end(), kWhitePixel);
	painter.DrawString("Depth:", BPoint(2, 14));
	EXPECT_GT(Covered(clean).count, 0);
	EXPECT_GT(Covered(pixmap).count, 0);
}


// A 2 x 2 bitmap: red, green / blue, white, stored as B, G, R, X bytes.
struct TestBitmap {
	std::vector<uint32> pixels = {0x00ff0000, 0x0000ff00, 0x000000ff, 0x00ffffff};
	// The bits point into this object's vector, so the TestBitmap has to outlive them. The 8 is
	// the row length in bytes.
	BitmapBits Bits() const { return BitmapBits{pixels.data(), 2, 2, 8}; }
};


TEST(PainterTest, BitmapsAreCopiedOpaqueAtTheirPosition)
{
	TestBitmap bitmap;
	Pixmap pixmap(6, 6, 0xff808080);
	Painter painter(&pixmap);
	ASSERT_EQ(painter.DrawBitmap(bitmap.Bits(), BPoint(3, 1)), B_OK);
	EXPECT_EQ(At(pixmap, 3, 1), 0xffff0000u);
	EXPECT_EQ(At(pixmap, 4, 1), 0xff00ff00u);
	EXPECT_EQ(At(pixmap, 3, 2), 0xff0000ffu);
	EXPECT_EQ(At(pixmap, 4, 2), 0xffffffffu);
	EXPECT_EQ(At(pixmap, 5, 1), 0xff808080u);
	EXPECT_EQ(At(pixmap, 2, 1), 0xff808080u);
}


TEST(PainterTest, ScaledBitmapFillsTheDestination)
{
	// With one colour throughout, smoothing between source pixels cannot change the result, and
	// the exact blue at the far corner shows that the edges do not fade.
	std::vector<uint32> blue(4, 0x000000ff);
	Pixmap pixmap(10, 10, kWhitePixel);
	Painter painter(&pixmap);
	ASSERT_EQ(painter.DrawBitmap(BitmapBits{blue.data(), 2, 2, 8}, BRect(1, 1, 8, 6)), B_OK);
	Coverage coverage = Covered(pixmap);
	EXPECT_EQ(coverage.left, 1);
	EXPECT_EQ(coverage.top, 1);
	EXPECT_EQ(coverage.right, 8);
	EXPECT_EQ(coverage.bottom, 6);
	EXPECT_EQ(At(pixmap, 8, 6), 0xff0000ffu);
}


TEST(PainterTest, TilingRepeatsAlongTheChosenAxes)
{
	struct TileCase {
		uint32 options;
		int32 right, bottom;		// covered area of a 10 x 10 rect, anchored at 2, 2
	};
	// The bitmap is 2 pixels wide and high, so from its anchor at 2 it covers 2 to 3 on an axis
	// without tiling. With tiling it fills 0 to 9.
	const TileCase cases[] = {
		{0, 3, 3},
		{B_TILE_BITMAP_X, 9, 3},
		{B_TILE_BITMAP_Y, 3, 9},
		{B_TILE_BITMAP, 9, 9},
	};
	TestBitmap bitmap;
	for (const TileCase& tile : cases) {
		Pixmap pixmap(12, 12, 0xff808080);
		Painter painter(&pixmap);
		ASSERT_EQ(painter.TileBitmap(bitmap.Bits(), BRect(0, 0, 9, 9), BPoint(2, 2),
			tile.options), B_OK);
		// Tiling also runs backwards from the anchor, to the rect's edge at 0.
		int32 left = tile.options & B_TILE_BITMAP_X ? 0 : 2;
		int32 top = tile.options & B_TILE_BITMAP_Y ? 0 : 2;
		for (int32 y = 0; y < 12; y++) {
			for (int32 x = 0; x < 12; x++) {
				bool inside = x >= left && x <= tile.right && y >= top && y <= tile.bottom;
				// Taking x and y modulo 2 works because the anchor, 2, is a multiple of the
				// bitmap's size, so pixel 2, 2 shows bitmap pixel 0, 0.
				uint32 expected = inside
					? 0xff000000 | bitmap.pixels[(y % 2) * 2 + (x % 2)] : 0xff808080;
				ASSERT_EQ(At(pixmap, x, y), expected)
					<< "options " << tile.options << " at " << x << "," << y;
			}
		}
	}
}


TEST(PainterTest, InconsistentBitmapsAreRefused)
{
	std::vector<uint32> pixels(4);
	// In order: no pixels, no width, a negative height, rows of 4 bytes where two pixels need 8,
	// and a bitmap too wide for the painter.
	const BitmapBits cases[] = {
		{nullptr, 2, 2, 8},
		{pixels.data(), 0, 2, 8},
		{pixels.data(), 2, -1, 8},
		{pixels.data(), 2, 2, 4},
		{pixels.data(), 40000, 1, 160000},
	};
	Pixmap pixmap(4, 4, kWhitePixel);
	Painter painter(&pixmap);
	for (const BitmapBits& bits : cases) {
		EXPECT_EQ(painter.DrawBitmap(bits, BPoint(0, 0)), B_BAD_VALUE);
		EXPECT_EQ(painter.DrawBitmap(bits, BRect(0, 0, 3, 3)), B_BAD_VALUE);
		EXPECT_EQ(painter.TileBitmap(bits, BRect(0, 0, 3, 3), BPoint(0, 0), B_TILE_BITMAP),
			B_BAD_VALUE);
	}
	EXPECT_EQ(Covered(pixmap).count, 0);
}


TEST(PainterTest, UnalignedRowsAreReadCorrectly)
{
	// Three-byte padding at the end of each row makes the rows unaligned for cairo.
	std::vector<uint8> bytes(2 * 11 + 1, 0);
	// Starting one byte in makes the first row unaligned as well; the buffer has one byte more for
	// this.
	uint8* rows = bytes.data() + 1;
	for (int32 y = 0; y < 2; y++) {
		for (int32 x = 0; x < 2; x++) {
			uint8* pixel = rows + y * 11 + x * 4;
			pixel[0] = uint8(x * 100);
			pixel[1] = uint8(y * 100);
			pixel[2] = 7;
		}
	}
	Pixmap pixmap(2, 2, kWhitePixel);
	Painter painter(&pixmap);
	ASSERT_EQ(painter.DrawBitmap(BitmapBits{rows, 2, 2, 11}, BPoint(0, 0)), B_OK);
	// Blue is 1 * 100 = 0x64, green the same and red 7, and the unused fourth byte, left at 0,
	// reads as opaque.
	EXPECT_EQ(At(pixmap, 1, 1), 0xff076464u);
	EXPECT_EQ(At(pixmap, 0, 1), 0xff076400u);
}

}	// namespace
}	// namespace BPrivate
