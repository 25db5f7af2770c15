/*
 * Follows pictures into the kit: an archive is parsed into resources, a name is looked up in the
 * working folder and then among those resources, and JPEG bytes become a bitmap of four bytes a
 * pixel. The inputs are built in memory, by compressing one-colour JPEGs and writing the archive
 * layout field by field, which lets the tests cut or damage them at known offsets. Bad input must
 * end in an error code with no resources, a null pointer or an invalid bitmap.
 */
#include "kit/JpegDecoder.h"
#include "kit/ResourceFormat.h"
#include "kit/Resources.h"

#include <Bitmap.h>
#include <TranslationUtils.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace {

using BPrivate::Resources;

// A baseline JPEG of one colour, made with the same library the kit decodes with.
std::vector<uint8>
SolidJpeg(int32 width, int32 height, uint8 red, uint8 green, uint8 blue)
{
	jpeg_compress_struct info;
	jpeg_error_mgr error;
	// The error handler has to be set before jpeg_create_compress, which already reports failures
	// through it.
	info.err = jpeg_std_error(&error);
	jpeg_create_compress(&info);
	unsigned char* buffer = nullptr;
	unsigned long size = 0;
	// Given a null buffer and size zero, the library allocates the memory itself and leaves the
	// caller to free it.
	jpeg_mem_dest(&info, &buffer, &size);
	info.image_width = width;
	info.image_height = height;
	info.input_components = 3;
	info.in_color_space = JCS_RGB;
	// The defaults depend on in_color_space, so they come after it and before the quality.
	jpeg_set_defaults(&info);
	jpeg_set_quality(&info, 95, TRUE);
	jpeg_start_compress(&info, TRUE);
	std::vector<uint8> row;
	for (int32 x = 0; x < width; x++)
		row.insert(row.end(), {red, green, blue});
	// jpeg_write_scanlines advances next_scanline, which ends the loop; the same row serves for
	// each line of the picture.
	while (info.next_scanline < info.image_height) {
		JSAMPROW pointer = row.data();
		jpeg_write_scanlines(&info, &pointer, 1);
	}
	jpeg_finish_compress(&info);
	// Buffer and size are final only after jpeg_finish_compress, and destroying the compressor
	// does not free the buffer.
	std::vector<uint8> bytes(buffer, buffer + size);
	jpeg_destroy_compress(&info);
	free(buffer);
	return bytes;
}


void
PutUint32(std::vector<uint8>* bytes, uint32 value)
{
	// Lowest byte first: 10 is written as 0a 00 00 00.
	for (int32 shift = 0; shift < 32; shift += 8)
		bytes->push_back(uint8(value >> shift));
}


struct Entry {
	uint32 type;
	int32 id;
	std::string name;
	std::vector<uint8> data;
};


// Writes magic, version and count, 12 bytes in all, then for each entry its type, id, name length,
// name, data length and data. Names have no terminator and nothing is padded, so the offsets used
// for damage below follow directly from the name and data sizes.
std::vector<uint8>
Archive(const std::vector<Entry>& entries)
{
	std::vector<uint8> bytes(BPrivate::kResourceMagic, BPrivate::kResourceMagic + 4);
	PutUint32(&bytes, BPrivate::kResourceVersion);
	PutUint32(&bytes, uint32(entries.size()));
	for (const Entry& entry : entries) {
		PutUint32(&bytes, entry.type);
		PutUint32(&bytes, uint32(entry.id));
		PutUint32(&bytes, uint32(entry.name.size()));
		bytes.insert(bytes.end(), entry.name.begin(), entry.name.end());
		PutUint32(&bytes, uint32(entry.data.size()));
		bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
	}
	return bytes;
}


TEST(ResourcesTest, FindsEntriesByTypeWithNameOrId)
{
	std::vector<uint8> bytes = Archive({{'bits', 10, "combined6.jpg", {1, 2, 3}},
		{'MIMS', 1, "BEOS:APP_SIG", {'x', 0}}});
	Resources resources;
	ASSERT_EQ(resources.Parse(bytes), B_OK);
	EXPECT_EQ(resources.Count(), 2);
	const BPrivate::Resource* picture = resources.Find('bits', "combined6.jpg");
	ASSERT_NE(picture, nullptr);
	EXPECT_EQ(picture->id, 10);
	EXPECT_EQ(picture->data.size(), 3u);
	EXPECT_EQ(resources.Find('MIMS', 1)->name, "BEOS:APP_SIG");
	EXPECT_EQ(resources.Find('bits', "rebel6.jpg"), nullptr);
	// Id 10 exists, but under 'bits', so an id counts only together with its type.
	EXPECT_EQ(resources.Find('ICON', 10), nullptr);
}


TEST(ResourcesTest, CorruptArchivesGiveNoResources)
{
	std::vector<uint8> good = Archive({{'bits', 10, "a", {1, 2, 3}}, {'bits', 20, "b", {4}}});
	// The archive has 12 + 20 + 18 = 50 bytes, so lengths 0 to 49 are tried. A cut at 32 falls
	// cleanly between the entries and is still an error, because the count promises two.
	for (size_t length = 0; length < good.size(); length++) {
		Resources resources;
		std::vector<uint8> truncated(good.begin(), good.begin() + length);
		EXPECT_EQ(resources.Parse(truncated), B_BAD_VALUE) << "length " << length;
		EXPECT_EQ(resources.Count(), 0) << "length " << length;
	}

	struct Damage {
		const char* name;
		size_t offset;
		uint8 value;
	};
	// The first entry starts at 12, which puts its name length at 12 + 8 = 20, its one-byte name
	// at 24 and its data length at 25. A length of 255 runs past the 50 bytes, and a count of 3
	// asks for an entry that is not there.
	const Damage damages[] = {
		{"magic", 0, 'X'},
		{"version", 4, 2},
		{"count", 8, 3},
		{"name length", 20, 0xff},
		{"data length", 25, 0xff},
	};
	for (const Damage& damage : damages) {
		std::vector<uint8> bytes = good;
		bytes[damage.offset] = damage.value;
		Resources resources;
		EXPECT_EQ(resources.Parse(bytes), B_BAD_VALUE) << damage.name;
		EXPECT_EQ(resources.Count(), 0) << damage.name;
	}

	// Four trailing zero bytes are accepted, but a nonzero byte after them is not. The same object
	// is parsed twice, so the final count also shows that a failed parse drops the entries of the
	// earlier one.
	std::vector<uint8> padded = good;
	padded.insert(padded.end(), 4, 0);
	Resources resources;
	EXPECT_EQ(resources.Parse(padded), B_OK);
	padded.push_back(7);
	EXPECT_EQ(resources.Parse(padded), B_BAD_VALUE);
	EXPECT_EQ(resources.Count(), 0);
}


TEST(BitmapTest, JpegDecodesToBgraWithOpaqueAlpha)
{
	std::unique_ptr<BBitmap> bitmap(BPrivate::DecodeJpeg(SolidJpeg(139, 117, 255, 0, 0)));
	ASSERT_NE(bitmap, nullptr);
	EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 138, 116));
	EXPECT_EQ(bitmap->ColorSpace(), B_RGB32);
	EXPECT_EQ(bitmap->BytesPerRow(), 139 * 4);
	// Row 50, column 60 lies at 50 * 556 + 60 * 4 = 28040. The bytes run blue, green, red, alpha,
	// and the colours get some tolerance because JPEG is lossy.
	const uint8* pixel = static_cast<const uint8*>(bitmap->Bits()) + 50 * 139 * 4 + 60 * 4;
	EXPECT_LT(pixel[0], 16);
	EXPECT_LT(pixel[1], 16);
	EXPECT_GT(pixel[2], 240);
	EXPECT_EQ(pixel[3], 255);
}


TEST(BitmapTest, CorruptOrForeignDataDecodesToNull)
{
	std::vector<uint8> good = SolidJpeg(32, 32, 0, 0, 255);
	std::vector<uint8> truncated(good.begin(), good.begin() + good.size() / 2);
	std::vector<uint8> scrambled = good;
	// The first 20 bytes, the start marker and JFIF header, stay intact, so the data still looks
	// like a JPEG at its beginning.
	for (size_t index = 20; index < scrambled.size(); index += 3)
		scrambled[index] ^= 0x5a;
	const std::vector<uint8> inputs[] = {{}, {0xff, 0xd8}, truncated, scrambled,
		std::vector<uint8>(400, 0x42)};
	for (const std::vector<uint8>& input : inputs)
		EXPECT_EQ(BPrivate::DecodeJpeg(input), nullptr) << "size " << input.size();
}


// Runs in a folder of its own, so that files of the picture names can be made and removed.
class LoadBitmapTest : public testing::Test {
protected:
	void SetUp() override
	{
		fPrevious = std::filesystem::current_path();
		// The process id keeps test processes running at the same time out of each other's folder.
		fFolder = std::filesystem::temp_directory_path()
			/ ("kit-bitmaps-" + std::to_string(getpid()));
		std::filesystem::create_directories(fFolder);
		std::filesystem::current_path(fFolder);
		fArchive = Archive({{'bits', 10, "combined6.jpg", SolidJpeg(139, 117, 0, 0, 255)},
			{'bits', 20, "broken.jpg", {0xff, 0xd8, 0xff}}});
		ASSERT_EQ(fResources.Parse(fArchive), B_OK);
	}

	void TearDown() override
	{
		// Leaves the folder before removing it, so the process keeps a working directory that
		// exists.
		std::filesystem::current_path(fPrevious);
		std::filesystem::remove_all(fFolder);
	}

	void Write(const char* name, const std::vector<uint8>& bytes)
	{
		// The temporary stream closes at the end of this statement, so the bytes are written out
		// before a test loads the file. An existing file is replaced.
		std::ofstream(name, std::ios::binary).write(
			reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
	}

	std::filesystem::path fPrevious;
	std::filesystem::path fFolder;
	std::vector<uint8> fArchive;
	Resources fResources;
};


TEST_F(LoadBitmapTest, FileComesFirstThenTheResourceOfThatName)
{
	std::unique_ptr<BBitmap> fromResource(BPrivate::LoadBitmap("combined6.jpg", fResources));
	ASSERT_NE(fromResource, nullptr);
	EXPECT_EQ(fromResource->Bounds(), BRect(0, 0, 138, 116));
	EXPECT_STREQ(fromResource->SourceName(), "combined6.jpg");

	// The sizes tell the sources apart: 16 by 8 from the file, 139 by 117 from the resource.
	Write("combined6.jpg", SolidJpeg(16, 8, 0, 255, 0));
	std::unique_ptr<BBitmap> fromFile(BPrivate::LoadBitmap("combined6.jpg", fResources));
	ASSERT_NE(fromFile, nullptr);
	EXPECT_EQ(fromFile->Bounds(), BRect(0, 0, 15, 7));
	EXPECT_STREQ(fromFile->SourceName(), "combined6.jpg");

	Write("combined6.jpg", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
	std::unique_ptr<BBitmap> pastCorruptFile(BPrivate::LoadBitmap("combined6.jpg", fResources));
	ASSERT_NE(pastCorruptFile, nullptr);
	EXPECT_EQ(pastCorruptFile->Bounds(), BRect(0, 0, 138, 116));
}


TEST_F(LoadBitmapTest, MissingOrCorruptPicturesGiveNull)
{
	std::filesystem::create_directory("folder.jpg");
	// The first is in neither place, the second is a resource that cannot be decoded, and the
	// third exists but is a folder.
	const char* names[] = {"rebel6.jpg", "broken.jpg", "folder.jpg", "", NULL};
	for (const char* name : names)
		EXPECT_EQ(BPrivate::LoadBitmap(name, fResources), nullptr) << (name ? name : "null");
	EXPECT_EQ(BTranslationUtils::GetBitmap("no-such-picture.jpg"), nullptr);
}


TEST(BitmapTest, ImpossibleBoundsGiveAnInvalidBitmapWithoutBits)
{
	// The last one needs only 40001 * 4 * 2 = 320008 bytes, so it is refused for its width and not
	// for lack of memory.
	const BRect bounds[] = {BRect(), BRect(0, 0, 1e9, 1e9), BRect(0, 0, 40000, 1)};
	for (BRect rect : bounds) {
		BBitmap bitmap(rect, B_RGB32);
		EXPECT_FALSE(bitmap.IsValid());
		EXPECT_EQ(bitmap.Bits(), nullptr);
		EXPECT_NE(bitmap.InitCheck(), B_OK);
	}
	BBitmap small(BRect(0, 0, 2, 1), B_CMAP8);
	// Three one-byte pixels are padded to a row of 4 bytes, and two rows make 8.
	EXPECT_EQ(small.BytesPerRow(), 4);
	EXPECT_EQ(small.BitsLength(), 8);
}

}	// namespace
