// Draws the program's pictures and icons into a folder:
//   draw_pictures FOLDER
// The pictures are baseline JPEGs, each at the highest quality that keeps it within the size
// the window's picture boxes were laid out for; the icons are raw RGBA rows.
#include "Artwork.h"
#include "JpegFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const size_t kSmallestPicture = 1800;
const size_t kLargestPicture = 2400;
const size_t kPictureBudget = 2150;

std::vector<uint8_t>
EncodeWithinBudget(const Canvas& canvas)
{
	for (int quality = 95; quality > 5; quality--) {
		std::vector<uint8_t> bytes = EncodeJpeg(canvas, quality);
		if (bytes.size() <= kPictureBudget)
			return bytes;
	}
	return {};
}

bool
WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
	std::ofstream file(path, std::ios::binary | std::ios::trunc);
	file.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
	file.close();
	if (!file) {
		std::fprintf(stderr, "draw_pictures: cannot write %s\n", path.c_str());
		return false;
	}
	return true;
}

bool
WritePicture(const std::filesystem::path& path, Picture picture)
{
	std::vector<uint8_t> bytes = EncodeWithinBudget(DrawPicture(picture));
	if (bytes.size() < kSmallestPicture || bytes.size() > kLargestPicture) {
		std::fprintf(stderr, "draw_pictures: %s would be %zu bytes, outside %zu to %zu\n",
			path.filename().c_str(), bytes.size(), kSmallestPicture, kLargestPicture);
		return false;
	}
	return WriteFile(path, bytes);
}

}	// namespace

int
main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: draw_pictures FOLDER\n");
		return 1;
	}
	std::filesystem::path folder = argv[1];
	bool written = WritePicture(folder / "combined6.jpg", Picture::kCombined)
		&& WritePicture(folder / "rebel6.jpg", Picture::kRed)
		&& WritePicture(folder / "empire6.jpg", Picture::kBlue)
		&& WriteFile(folder / "icon32.rgba", DrawIcon(32).RgbaBytes())
		&& WriteFile(folder / "icon16.rgba", DrawIcon(16).RgbaBytes());
	return written ? 0 : 1;
}
