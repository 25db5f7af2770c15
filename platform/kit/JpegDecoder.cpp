#include "JpegDecoder.h"

#include "ResourceFormat.h"
#include "Resources.h"
#include "support/InputFile.h"
#include "support/MessageLine.h"

#include <Bitmap.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <jpeglib.h>

namespace BPrivate {

namespace {

// The budgets of one picture. The pictures this system shows fill a 139 x 117 box, so a
// bitmap of a million pixels (4 MB) leaves room for any picture meant for it; a larger
// picture is decoded scaled down by the library, as far as 1/8, and refused only when even
// that is too large.
const uint64 kMaxOutputPixels = 1024 * 1024;
// A picture in several scans (progressive, or arithmetic-coded in several passes) keeps
// every coefficient of the whole picture while it is read, whatever the output scale: 128
// bytes per 8 x 8 block of each component.
const uint64 kMaxCoefficientBytes = 32 << 20;
// Reading a scan visits every block of its components, even for an empty scan; a file of
// hundreds of scans over a large picture would make the start wait for seconds. The work is
// counted in block visits: 16 full passes over the largest picture the memory budget allows
// (an encoder's usual progression makes about four).
const uint64 kMaxBlockVisits = 16 * (kMaxCoefficientBytes / 128);

const int kSmallestScale = 1;
const int kScaleDenominator = 8;

// The library reports a fatal error by calling error_exit, which must not return: it jumps
// back to the decoder, which cleans up and gives null. A budget that runs out jumps the same
// way, with its reason.
struct ErrorTrap {
	jpeg_error_mgr manager;
	jmp_buf jump;
	std::string refusal;
};

// The progress monitor counts the work of each scan as the scan begins.
struct WorkCount {
	jpeg_progress_mgr manager;
	int scan = 0;
	uint64 visits = 0;
};


void
JumpOnError(j_common_ptr info)
{
	longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}


// The reason of a budget that ran out. It is set in a statement of its own before the jump,
// so that no temporary of building it is alive when the jump skips its destruction.
std::string&
Refusal(j_common_ptr info)
{
	return reinterpret_cast<ErrorTrap*>(info->err)->refusal;
}


void
CountScanWork(j_common_ptr common)
{
	j_decompress_ptr info = reinterpret_cast<j_decompress_ptr>(common);
	WorkCount* count = reinterpret_cast<WorkCount*>(info->progress);
	if (info->input_scan_number == count->scan)
		return;
	count->scan = info->input_scan_number;
	for (int i = 0; i < info->comps_in_scan; i++) {
		const jpeg_component_info* component = info->cur_comp_info[i];
		count->visits += uint64(component->width_in_blocks) * component->height_in_blocks;
	}
	if (count->visits > kMaxBlockVisits) {
		Refusal(common) = "its " + std::to_string(info->input_scan_number)
			+ " scans take more decoding work than the budget of "
			+ std::to_string(kMaxBlockVisits) + " block visits";
		JumpOnError(common);
	}
}


void
Silence(j_common_ptr)
{
}


uint64
CoefficientBytes(const jpeg_decompress_struct& info)
{
	uint64 bytes = 0;
	for (int i = 0; i < info.num_components; i++) {
		const jpeg_component_info& component = info.comp_info[i];
		bytes += uint64(component.width_in_blocks) * component.height_in_blocks * 128;
	}
	return bytes;
}


std::string
Size(JDIMENSION width, JDIMENSION height)
{
	return std::to_string(width) + " x " + std::to_string(height);
}


// The largest scale, M/8 of the picture, whose output fits the pixel budget.
void
ChooseScale(jpeg_decompress_struct* info)
{
	info->scale_denom = kScaleDenominator;
	for (int scale = kScaleDenominator; scale >= kSmallestScale; scale--) {
		info->scale_num = scale;
		jpeg_calc_output_dimensions(info);
		if (uint64(info->output_width) * info->output_height <= kMaxOutputPixels)
			return;
	}
	j_common_ptr common = reinterpret_cast<j_common_ptr>(info);
	Refusal(common) = "its " + Size(info->image_width, info->image_height)
		+ " pixels are over the budget of " + std::to_string(kMaxOutputPixels)
		+ " even at 1/8 of its size";
	JumpOnError(common);
}


void
CheckMemory(jpeg_decompress_struct* info)
{
	if (!jpeg_has_multiple_scans(info) || CoefficientBytes(*info) <= kMaxCoefficientBytes)
		return;
	j_common_ptr common = reinterpret_cast<j_common_ptr>(info);
	Refusal(common) = "its " + Size(info->image_width, info->image_height)
		+ " pixels in several scans need " + std::to_string(CoefficientBytes(*info) >> 20)
		+ " MB, over the budget of " + std::to_string(kMaxCoefficientBytes >> 20) + " MB";
	JumpOnError(common);
}


// Runs after the trap is set; any error inside jumps out of it. Returns false for a picture
// this decoder refuses without an error from the library.
bool
Decode(jpeg_decompress_struct* info, std::span<const uint8> data, BBitmap* volatile* bitmap)
{
	jpeg_mem_src(info, data.data(), data.size());
	jpeg_read_header(info, TRUE);
	info->out_color_space = JCS_EXT_BGRA;
	CheckMemory(info);
	ChooseScale(info);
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


BBitmap*
Named(BBitmap* bitmap, const char* name)
{
	if (bitmap != NULL)
		bitmap->SetSourceName(name);
	return bitmap;
}


// A picture file that is there but cannot be shown is worth a line: the person who put it
// there would otherwise see the built-in picture without knowing why.
BBitmap*
FromFile(const char* name)
{
	std::error_code code;
	if (!std::filesystem::exists(name, code))
		return NULL;
	std::string bytes;
	std::string reason;
	BBitmap* bitmap = NULL;
	if (ReadInputFile(name, kPictureFileLimit, &bytes, &reason)) {
		bitmap = DecodeJpeg(std::span<const uint8>(
			reinterpret_cast<const uint8*>(bytes.data()), bytes.size()), &reason);
	}
	if (bitmap == NULL) {
		WriteMessageLine(std::string("warning: picture ") + name + ": " + reason
			+ "; the built-in picture is shown instead");
	}
	return bitmap;
}

}	// namespace


// A picture the library only warned about (a truncated file, whose missing rows it fills
// with gray) counts as corrupt as well.
BBitmap*
DecodeJpeg(std::span<const uint8> data, std::string* reason)
{
	std::string why = "not a JPEG picture, or a damaged one";
	BBitmap* result = NULL;
	if (!data.empty()) {
		jpeg_decompress_struct info;
		ErrorTrap trap;
		info.err = jpeg_std_error(&trap.manager);
		trap.manager.error_exit = JumpOnError;
		trap.manager.output_message = Silence;
		WorkCount count;
		count.manager.progress_monitor = CountScanWork;
		BBitmap* volatile bitmap = NULL;
		if (setjmp(trap.jump) != 0) {
			jpeg_destroy_decompress(&info);
			delete bitmap;
			if (!trap.refusal.empty())
				why = trap.refusal;
		} else {
			jpeg_create_decompress(&info);
			info.progress = &count.manager;
			bool decoded = Decode(&info, data, &bitmap);
			bool warned = trap.manager.num_warnings != 0;
			jpeg_destroy_decompress(&info);
			if (decoded && !warned)
				result = bitmap;
			else
				delete bitmap;
		}
	}
	if (result == NULL && reason != NULL)
		*reason = why;
	return result;
}


BBitmap*
LoadBitmap(const char* name, const Resources& resources)
{
	if (name == NULL || name[0] == '\0')
		return NULL;
	if (BBitmap* bitmap = FromFile(name))
		return Named(bitmap, name);
	const Resource* resource = resources.Find(kBitmapResourceType, name);
	return resource != NULL ? Named(DecodeJpeg(resource->data), name) : NULL;
}

}	// namespace BPrivate
