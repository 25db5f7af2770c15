#include "JpegDecoder.h"

#include "ResourceFormat.h"
#include "Resources.h"

#include <Bitmap.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <jpeglib.h>

namespace BPrivate {

namespace {

const JDIMENSION kMaxSide = 8192;
// Larger than any picture file this system reads; a bigger file is not one of ours.
const std::uintmax_t kMaxFileSize = 64 << 20;

// The library reports a fatal error by calling error_exit, which must not return: it jumps
// back to the decoder, which cleans up and gives null.
struct ErrorTrap {
	jpeg_error_mgr manager;
	jmp_buf jump;
};

// Encoders write about ten scans for a progressive picture; a file of hundreds of (empty)
// scans makes the library rework the whole picture for each one, so it is given up early.
const int kMaxScans = 64;


void
JumpOnError(j_common_ptr info)
{
	longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}


void
LimitScans(j_common_ptr info)
{
	if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans)
		JumpOnError(info);
}


void
Silence(j_common_ptr)
{
}


// Runs after the trap is set; any error inside jumps out of it. Returns false for a picture
// this decoder refuses without an error from the library.
bool
Decode(jpeg_decompress_struct* info, std::span<const uint8> data, BBitmap* volatile* bitmap)
{
	jpeg_mem_src(info, data.data(), data.size());
	jpeg_read_header(info, TRUE);
	if (info->image_width > kMaxSide || info->image_height > kMaxSide)
		return false;
	info->out_color_space = JCS_EXT_BGRA;
	jpeg_start_decompress(info);
	*bitmap = new BBitmap(BRect(0, 0, info->output_width - 1.0f, info->output_height - 1.0f),
		B_RGB32);
	BBitmap* target = *bitmap;
	if (!target->IsValid() || info->output_components != 4)
		return false;
	uint8* bits = static_cast<uint8*>(target->Bits());
	while (info->output_scanline < info->output_height) {
		JSAMPROW row = bits + size_t(info->output_scanline) * target->BytesPerRow();
		jpeg_read_scanlines(info, &row, 1);
	}
	jpeg_finish_decompress(info);
	return true;
}


bool
ReadFile(const char* path, std::vector<uint8>* bytes)
{
	std::error_code error;
	if (!std::filesystem::is_regular_file(path, error))
		return false;
	std::uintmax_t size = std::filesystem::file_size(path, error);
	if (error || size > kMaxFileSize)
		return false;
	std::ifstream file(path, std::ios::binary);
	bytes->resize(size_t(size));
	file.read(reinterpret_cast<char*>(bytes->data()), std::streamsize(size));
	return bool(file);
}


BBitmap*
Named(BBitmap* bitmap, const char* name)
{
	if (bitmap != NULL)
		bitmap->SetSourceName(name);
	return bitmap;
}

}	// namespace


// A picture the library only warned about (a truncated file, whose missing rows it fills
// with gray) counts as corrupt as well.
BBitmap*
DecodeJpeg(std::span<const uint8> data)
{
	if (data.empty())
		return NULL;
	jpeg_decompress_struct info;
	ErrorTrap trap;
	info.err = jpeg_std_error(&trap.manager);
	trap.manager.error_exit = JumpOnError;
	trap.manager.output_message = Silence;
	jpeg_progress_mgr progress = {};
	progress.progress_monitor = LimitScans;
	BBitmap* volatile bitmap = NULL;
	if (setjmp(trap.jump) != 0) {
		jpeg_destroy_decompress(&info);
		delete bitmap;
		return NULL;
	}
	jpeg_create_decompress(&info);
	info.progress = &progress;
	bool decoded = Decode(&info, data, &bitmap);
	bool warned = trap.manager.num_warnings != 0;
	jpeg_destroy_decompress(&info);
	if (decoded && !warned)
		return bitmap;
	delete bitmap;
	return NULL;
}


BBitmap*
LoadBitmap(const char* name, const Resources& resources)
{
	if (name == NULL || name[0] == '\0')
		return NULL;
	std::vector<uint8> bytes;
	if (ReadFile(name, &bytes)) {
		if (BBitmap* bitmap = DecodeJpeg(bytes))
			return Named(bitmap, name);
	}
	const Resource* resource = resources.Find(kBitmapResourceType, name);
	return resource != NULL ? Named(DecodeJpeg(resource->data), name) : NULL;
}

}	// namespace BPrivate
