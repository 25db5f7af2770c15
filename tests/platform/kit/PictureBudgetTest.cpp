// Pictures within the decoding budget decode, however many scans they have; larger ones are
// decoded scaled down; ones beyond the budget are refused with the reason, before they take
// the memory or the time.
#include "kit/JpegDecoder.h"

#include <Bitmap.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

typedef void (*Adjust)(jpeg_compress_struct* info);

// A gradient encoded by the library the kit decodes with, adjusted before it starts.
std::vector<uint8>
Encode(JDIMENSION width, JDIMENSION height, int components, Adjust adjust)
{
	jpeg_compress_struct info;
	jpeg_error_mgr error;
	info.err = jpeg_std_error(&error);
	jpeg_create_compress(&info);
	unsigned char* buffer = nullptr;
	unsigned long size = 0;
	jpeg_mem_dest(&info, &buffer, &size);
	info.image_width = width;
	info.image_height = height;
	info.input_components = components;
	info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
	jpeg_set_defaults(&info);
	adjust(&info);
	jpeg_start_compress(&info, TRUE);
	std::vector<JSAMPLE> row(size_t(width) * components);
	while (info.next_scanline < info.image_height) {
		for (size_t i = 0; i < row.size(); i++)
			row[i] = JSAMPLE((i + info.next_scanline) & 0xff);
		JSAMPROW pointer = row.data();
		jpeg_write_scanlines(&info, &pointer, 1);
	}
	jpeg_finish_compress(&info);
	std::vector<uint8> bytes(buffer, buffer + size);
	jpeg_destroy_compress(&info);
	free(buffer);
	return bytes;
}


void
Baseline(jpeg_compress_struct*)
{
}


void
ArithmeticProgressive(jpeg_compress_struct* info)
{
	info->arith_code = TRUE;
	jpeg_simple_progression(info);
}


// Every AC coefficient of every component in a scan of its own, after one DC scan: 190 scans
// for a colour picture, 64 for a grey one.
void
ScanPerCoefficient(jpeg_compress_struct* info)
{
	static std::vector<jpeg_scan_info> scans;
	scans.clear();
	jpeg_scan_info dc = {info->num_components, {0, 1, 2, 3}, 0, 0, 0, 0};
	scans.push_back(dc);
	for (int component = 0; component < info->num_components; component++) {
		for (int coefficient = 1; coefficient < 64; coefficient++)
			scans.push_back({1, {component}, coefficient, coefficient, 0, 0});
	}
	info->scan_info = scans.data();
	info->num_scans = int(scans.size());
}


// A grey picture in 704 scans: the DC and every AC band first sent without its ten lowest
// bits, then refined one bit at a time.
void
EveryBitRefined(jpeg_compress_struct* info)
{
	static std::vector<jpeg_scan_info> scans;
	scans.clear();
	const int lowestBit = 10;
	scans.push_back({1, {0}, 0, 0, 0, lowestBit});
	for (int bit = lowestBit; bit > 0; bit--)
		scans.push_back({1, {0}, 0, 0, bit, bit - 1});
	for (int band = 1; band < 64; band++) {
		scans.push_back({1, {0}, band, band, 0, lowestBit});
		for (int bit = lowestBit; bit > 0; bit--)
			scans.push_back({1, {0}, band, band, bit, bit - 1});
	}
	info->scan_info = scans.data();
	info->num_scans = int(scans.size());
}


// The same picture claiming another size in its frame header: the budget must refuse it from
// the header alone, before a byte of the picture is decoded.
std::vector<uint8>
Resized(std::vector<uint8> bytes, uint16 width, uint16 height)
{
	for (size_t i = 0; i + 8 < bytes.size(); i++) {
		if (bytes[i] == 0xff && (bytes[i + 1] == 0xc0 || bytes[i + 1] == 0xca)) {
			bytes[i + 5] = uint8(height >> 8);
			bytes[i + 6] = uint8(height);
			bytes[i + 7] = uint8(width >> 8);
			bytes[i + 8] = uint8(width);
			return bytes;
		}
	}
	ADD_FAILURE() << "no frame header";
	return bytes;
}

}	// namespace


TEST(PictureBudget, DecodesWithinTheBudgetScaledDownWhereLarger)
{
	struct Case {
		const char* name;
		std::vector<uint8> data;
		BRect bounds;
	};
	const Case cases[] = {
		{"the box's size", Encode(139, 117, 3, Baseline), BRect(0, 0, 138, 116)},
		// The 64-scan cap dropped this valid picture.
		{"190 scans", Encode(139, 117, 3, ScanPerCoefficient), BRect(0, 0, 138, 116)},
		{"arithmetic, progressive", Encode(300, 200, 3, ArithmeticProgressive),
			BRect(0, 0, 299, 199)},
		{"a million pixels", Encode(1024, 1024, 1, Baseline), BRect(0, 0, 1023, 1023)},
		{"scaled to 4/8", Encode(2048, 1536, 3, Baseline), BRect(0, 0, 1023, 767)},
		{"a strip wider than 8192", Encode(16000, 16, 1, Baseline), BRect(0, 0, 15999, 15)},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		std::string reason;
		std::unique_ptr<BBitmap> bitmap(BPrivate::DecodeJpeg(test.data, &reason));
		ASSERT_NE(bitmap, nullptr) << reason;
		EXPECT_EQ(bitmap->Bounds(), test.bounds);
	}
}


// An arithmetic-coded progressive 8192 x 8192 picture of 340 bytes took 350 MB; a baseline
// one larger than the budget even at 1/8 would take more; 704 scans over a large picture
// took seconds.
TEST(PictureBudget, RefusesWhatIsOverTheBudgetWithTheReason)
{
	struct Case {
		const char* name;
		std::vector<uint8> data;
		const char* reason;
	};
	const Case cases[] = {
		{"arithmetic, progressive, 8192 x 8192",
			Resized(Encode(16, 16, 3, ArithmeticProgressive), 8192, 8192),
			"its 8192 x 8192 pixels in several scans need 192 MB, over the budget of 32 MB"},
		{"baseline, 9000 x 9000", Resized(Encode(16, 16, 3, Baseline), 9000, 9000),
			"its 9000 x 9000 pixels are over the budget of 1048576 even at 1/8 of its size"},
		{"704 scans", Encode(512, 1024, 1, EveryBitRefined),
			"its 513 scans take more decoding work than the budget of 4194304 block visits"},
		{"baseline, 8192 x 8192, its data missing",
			Resized(Encode(16, 16, 3, Baseline), 8192, 8192),
			"not a JPEG picture, or a damaged one"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		std::string reason;
		EXPECT_EQ(BPrivate::DecodeJpeg(test.data, &reason), nullptr);
		EXPECT_EQ(reason, test.reason);
	}
}
