// The screen as the card shows it: colour depth, the split between the heads, the layout
// for the presentation, the overlays a head shows, and screenshots as PNG files.
#include "render/PngWriter.h"
#include "render/ScreenImage.h"
#include "render/ScreenOverlays.h"
#include "render/SystemPalette.h"

#include "support/ModeFlags.h"

#include <GraphicsDefs.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

namespace BPrivate {
namespace {

// Follows pixels from the desktop to the saved picture: colours are cut to the screen's depth, the
// desktop is split into one image per head, the images are joined with a gap, marks are painted on
// a head, and the result goes to a PNG file. Pixels are 0xAARRGGBB with opaque alpha. Where the
// exact picture matters the tests compare whole values; where only a mark's presence matters they
// check that a pixel no longer has its background colour. Null, empty or oversized input must give
// black, an empty image, a clamped size or an error code. The tests share only these colours and
// one helper, so they can run in any order.
const uint32 kRed = 0xffff0000;
const uint32 kBlue = 0xff0000ff;
const uint32 kBlack = 0xff000000;


TEST(ScreenImageTest, PixelsTakeThePrecisionOfTheColorSpace)
{
	struct DepthCase {
		uint32 pixel;
		uint32 space;
		uint32 shown;
	};
	// Fewer bits are widened again by repeating the high bits, so white stays white. In 0xff123456
	// at 15 bits, green 0x34 is 52: 52 >> 3 is 6, and 6 << 3 | 6 >> 2 gives 49, or 0x31. At 16
	// bits green keeps six bits and stays 0x34, which is why 0x040404 leaves only green there.
	// With a palette the nearest entry is shown, so 0xd8d8d8 becomes 0xdadada. A space the
	// function does not know leaves the pixel as it is, and a zero alpha comes back opaque.
	const DepthCase cases[] = {
		{0xff123456, B_RGB32, 0xff123456},
		{0x00123456, B_RGB32, 0xff123456},
		{0xffffffff, B_RGB15, 0xffffffff},
		{0xff000000, B_RGB15, 0xff000000},
		{0xff123456, B_RGB15, 0xff103152},
		{0xff07070f, B_RGB15, 0xff000008},
		{0xffffffff, B_RGB16, 0xffffffff},
		{0xff123456, B_RGB16, 0xff103452},
		{0xff030303, B_RGB16, 0xff000000},
		{0xff040404, B_RGB16, 0xff000400},
		{0xffffffff, B_CMAP8, 0xffffffff},
		{0xff000000, B_CMAP8, 0xff000000},
		{0xffff0000, B_CMAP8, 0xffff0000},
		{0xff3366cc, B_CMAP8, 0xff3366cc},
		{0xff3467cb, B_CMAP8, 0xff3366cc},
		{0xffd8d8d8, B_CMAP8, 0xffdadada},
		{0xff808080, B_CMAP8, 0xff838383},
		{0xffffcb00, B_CMAP8, 0xffffcc00},
		{0xff123456, 0x1234, 0xff123456},
	};
	for (const DepthCase& depth : cases) {
		EXPECT_EQ(ReducePixel(depth.pixel, depth.space), depth.shown)
			<< std::hex << depth.pixel << " in space " << depth.space;
	}

	// The reduction works in place and must reach the last pixel too; a null image is simply
	// ignored.
	Pixmap image(2, 1, 0xff123456);
	ReduceToColorSpace(&image, B_RGB16);
	EXPECT_EQ(image.pixels[1], 0xff103452u);
	ReduceToColorSpace(nullptr, B_RGB16);
}


TEST(ScreenImageTest, PaletteLookupFindsTheNearestOfAllEntries)
{
	// The unsigned product wraps, which scatters the seeds over the colour cube yet gives the same
	// colours on each run. Seed 1 gives 0x9e3779b1, so red 158, green 55 and blue 121.
	for (uint32 seed = 0; seed < 4000; seed++) {
		uint32 mixed = seed * 2654435761u;
		uint8 red = uint8(mixed >> 24), green = uint8(mixed >> 16), blue = uint8(mixed >> 8);
		// Larger than any possible squared distance, which is at most 3 * 255 * 255 = 195075, so
		// the first entry always replaces it.
		int32 best = 1 << 30;
		for (int32 index = 0; index < kPaletteSize; index++) {
			rgb_color entry = PaletteColor(index);
			// The bytes are promoted to int before the subtraction, so a difference may be
			// negative without wrapping.
			int32 dr = entry.red - red, dg = entry.green - green, db = entry.blue - blue;
			best = std::min(best, dr * dr + dg * dg + db * db);
		}
		// Distances are compared and not indices, because two entries can be equally near and
		// either is a right answer.
		rgb_color found = PaletteColor(NearestPaletteIndex(red, green, blue));
		int32 dr = found.red - red, dg = found.green - green, db = found.blue - blue;
		ASSERT_EQ(dr * dr + dg * dg + db * db, best)
			<< int(red) << "," << int(green) << "," << int(blue);
	}
	// An index just outside the table on either side falls back to entry 0.
	EXPECT_EQ(PaletteColor(-1), PaletteColor(0));
	EXPECT_EQ(PaletteColor(256), PaletteColor(0));
}


// A desktop twice the display width: its left half red, its right half blue.
Pixmap
HalfRedHalfBlue(int32 displayWidth, int32 height)
{
	// The whole desktop starts red and only the right half is painted over: with a display width
	// of 8, columns 8 to 15 turn blue.
	Pixmap desktop(2 * displayWidth, height, kRed);
	for (int32 y = 0; y < height; y++) {
		for (int32 x = displayWidth; x < 2 * displayWidth; x++)
			desktop.Row(y)[x] = kBlue;
	}
	return desktop;
}


TEST(ScreenImageTest, HeadModesShareTheDesktopBetweenTheHeads)
{
	struct SplitCase {
		uint32 headMode;
		std::vector<uint32> heads;		// the colour each head shows, primary first
	};
	// Clone gives both heads the left half, and switch gives the primary the right one. The last
	// case adds flags that are not part of the head mode; they must not alter the split.
	const SplitCase cases[] = {
		{kHeadModeSingle, {kRed}},
		{kHeadModeClone, {kRed, kRed}},
		{kHeadModeDual, {kRed, kBlue}},
		{kHeadModeSwitch, {kBlue, kRed}},
		{kHeadModeDual | kSecondHeadAvailable | kTvOnPrimary, {kRed, kBlue}},
	};
	Pixmap desktop = HalfRedHalfBlue(8, 6);
	for (const SplitCase& split : cases) {
		std::vector<Pixmap> heads = SplitHeads(desktop, split.headMode, 8, 6);
		// Has to stop the test on a mismatch, since the loop below indexes the expected colours by
		// head.
		ASSERT_EQ(heads.size(), split.heads.size()) << split.headMode;
		for (size_t i = 0; i < heads.size(); i++) {
			EXPECT_EQ(heads[i].width, 8);
			EXPECT_EQ(heads[i].height, 6);
			for (uint32 pixel : heads[i].pixels)
				ASSERT_EQ(pixel, split.heads[i]) << "mode " << split.headMode << " head " << i;
		}
	}
}


TEST(ScreenImageTest, HeadsBeyondTheDesktopAreBlackAndBadSizesAreSafe)
{
	// The desktop is one display wide and 6 rows high, but two heads of 8 x 10 are asked for. Head
	// 0 runs out of desktop at row 6, and head 1 starts at column 8, where there is none at all.
	Pixmap narrow(8, 6, kRed);
	std::vector<Pixmap> heads = SplitHeads(narrow, kHeadModeDual, 8, 10);
	ASSERT_EQ(heads.size(), 2u);
	EXPECT_EQ(heads[0].Row(5)[7], kRed);
	EXPECT_EQ(heads[0].Row(6)[0], kBlack);
	EXPECT_EQ(heads[1].Row(0)[0], kBlack);

	// A zero or negative size keeps the number of heads and gives them no pixels, so callers can
	// still index by head.
	for (int32 size : {0, -5}) {
		heads = SplitHeads(narrow, kHeadModeClone, size, size);
		ASSERT_EQ(heads.size(), 2u);
		EXPECT_TRUE(heads[0].pixels.empty());
	}
	// Starting at -2, -2 puts the source's first pixel at 2, 2 of the crop; 1, 1 lies outside the
	// source and is black. An absurd width is clamped before it can size an allocation.
	Pixmap crop = CropImage(narrow, -2, -2, 4, 4);
	EXPECT_EQ(crop.Row(1)[1], kBlack);
	EXPECT_EQ(crop.Row(2)[2], kRed);
	EXPECT_EQ(CropImage(narrow, 0, 0, 1 << 30, 1).width, kMaxImageSide);
}


TEST(ScreenImageTest, HeadsAreLaidSideBySideWithAGap)
{
	// The width is 4 + 2 + 2 = 8 and the height that of the taller head, 5. Columns 4 and 5 are
	// the gap, and the area below the shorter head shows neither head's colour.
	std::vector<Pixmap> heads = {Pixmap(4, 3, kRed), Pixmap(2, 5, kBlue)};
	Pixmap image = LayOutHeads(heads, 2);
	EXPECT_EQ(image.width, 8);
	EXPECT_EQ(image.height, 5);
	EXPECT_EQ(image.Row(0)[3], kRed);
	EXPECT_NE(image.Row(0)[4], kRed);
	EXPECT_NE(image.Row(0)[5], kBlue);
	EXPECT_EQ(image.Row(4)[6], kBlue);
	EXPECT_NE(image.Row(4)[0], kRed);
	// The gap goes only between heads: no heads give an empty image, and a single head keeps its
	// width however large the gap.
	EXPECT_EQ(LayOutHeads({}, 2).width, 0);
	EXPECT_EQ(LayOutHeads({Pixmap(3, 3, kRed)}, 10).width, 3);
}


TEST(ScreenImageTest, OverlaysMarkTheHeadAndToleratePoorImages)
{
	Pixmap head(320, 240, kBlue);
	// The badge stays near the bottom right corner, so the opposite corner keeps the desktop's
	// colour.
	DrawTvBadge(&head, "PAL");
	EXPECT_EQ(head.Row(0)[0], kBlue);
	EXPECT_NE(head.Row(225)[300], kBlue);

	Pixmap outOfRange(320, 240, kBlue);
	// Unlike the badge and the note, this replaces the whole picture: the corner turns black and
	// the message stands in the middle.
	DrawOutOfRange(&outOfRange);
	EXPECT_EQ(outOfRange.Row(0)[0], kBlack);
	EXPECT_NE(outOfRange.Row(120)[160], kBlack);

	Pixmap noted(320, 240, kBlue);
	DrawMonitorNote(&noted, "1024x768 60.0 Hz");
	EXPECT_NE(noted.Row(30)[160], kBlue);
	EXPECT_EQ(noted.Row(200)[160], kBlue);

	// There is nothing to compare here: the calls only have to return without touching memory
	// outside the image.
	Pixmap empty;
	Pixmap tiny(3, 2, kBlue);
	for (Pixmap* image : {&empty, &tiny, static_cast<Pixmap*>(nullptr)}) {
		DrawTvBadge(image, "NTSC");
		DrawOutOfRange(image);
		DrawMonitorNote(image, "800x600 56.2 Hz");
	}
	DrawTvBadge(&tiny, nullptr);
	DrawMonitorNote(&tiny, nullptr);
}


TEST(ScreenImageTest, NoteTextNamesTheSizeAndTheRate)
{
	display_mode mode = {};
	// The rate is the pixel clock over the two totals: 65000 kHz * 1000 / (1344 * 806) is 60.004,
	// shown as 60.0.
	mode.timing = {65000, 1024, 1048, 1184, 1344, 768, 771, 777, 806, 0};
	EXPECT_EQ(MonitorNoteText(mode), "1024x768 60.0 Hz");
	// A zero total would mean dividing by zero, so the rate is left out and the size still shown.
	mode.timing.h_total = 0;
	EXPECT_EQ(MonitorNoteText(mode), "1024x768");
}


TEST(ScreenImageTest, PngFilesAreWrittenOrRefusedWithAReason)
{
	std::filesystem::path folder = std::filesystem::path(BIVISOR_BINARY_DIR) / "render-png";
	std::filesystem::create_directories(folder);
	std::string path = (folder / "small.png").string();
	std::string error;
	ASSERT_EQ(WritePng(Pixmap(5, 4, kRed), path.c_str(), &error), B_OK) << error;
	FILE* file = fopen(path.c_str(), "rb");
	ASSERT_NE(file, nullptr);
	unsigned char signature[8] = {};
	EXPECT_EQ(fread(signature, 1, 8, file), 8u);
	fclose(file);
	EXPECT_EQ(signature[1], 'P');
	EXPECT_EQ(signature[2], 'N');

	// Bad arguments give B_BAD_VALUE, while a file that cannot be written gives B_ERROR. The error
	// string is optional, as the call with two nulls shows.
	EXPECT_EQ(WritePng(Pixmap(), path.c_str(), &error), B_BAD_VALUE);
	EXPECT_FALSE(error.empty());
	EXPECT_EQ(WritePng(Pixmap(2, 2), nullptr, nullptr), B_BAD_VALUE);
	// Cleared so that the text checked below cannot be left over from the empty image.
	error.clear();
	std::string missing = (folder / "no-such-folder" / "x.png").string();
	EXPECT_EQ(WritePng(Pixmap(2, 2), missing.c_str(), &error), B_ERROR);
	EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}


// Every failure was "error while writing to output stream"; the system's reason is what
// tells a full disk from a missing folder.
TEST(ScreenImageTest, PngFailuresGiveThePathAndTheSystemsReason)
{
	std::filesystem::path folder = std::filesystem::path(BIVISOR_BINARY_DIR) / "render-png";
	// A folder under the file's name makes opening it for writing fail.
	std::filesystem::create_directories(folder / "a-folder.png");
	std::string fifo = (folder / "fifo.png").string();
	// A FIFO left by an interrupted run would make mkfifo fail.
	std::filesystem::remove(fifo);
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	const std::string missing = (folder / "no-such-folder" / "x.png").string();
	const std::string directory = (folder / "a-folder.png").string();
	// /dev/full opens normally and fails only when data is written, so late errors must be
	// reported too. The FIFO has no reader: a blocking open would hang the test, whereas a
	// non-blocking one for writing fails at once with the reason expected here.
	const std::pair<std::string, std::string> cases[] = {
		{"/dev/full", "cannot write /dev/full: No space left on device"},
		{missing, "cannot write " + missing + ": No such file or directory"},
		{directory, "cannot write " + directory + ": Is a directory"},
		{fifo, "cannot write " + fifo + ": No such device or address"},
	};
	for (const auto& [path, reason] : cases) {
		std::string error;
		EXPECT_EQ(WritePng(Pixmap(64, 64, kRed), path.c_str(), &error), B_ERROR) << path;
		EXPECT_EQ(error, reason);
	}
	std::filesystem::remove(fifo);
}

}	// namespace
}	// namespace BPrivate
