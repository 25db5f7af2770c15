// Writes the generated pictures of the JPEG corpus: small gradients encoded in the ways the
// decoder must handle or refuse (grey, CMYK, progressive, arithmetic coding, restart markers,
// subsampling, a strip at the width limit). The JPEG library is not instrumented for the
// fuzzer, so these seeds are what leads it into the library's different decoding paths. Run
// by hand (README.md beside this file); the output is committed under corpus/jpeg/.
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

struct Picture {
	const char* name;
	JDIMENSION width;
	JDIMENSION height;
	int components;
	J_COLOR_SPACE space;
	void (*adjust)(jpeg_compress_struct* info);
};

void
Plain(jpeg_compress_struct*)
{
}

void
Progressive(jpeg_compress_struct* info)
{
	jpeg_simple_progression(info);
}

void
Arithmetic(jpeg_compress_struct* info)
{
	info->arith_code = TRUE;
}

void
Restarts(jpeg_compress_struct* info)
{
	info->restart_interval = 1;
	info->optimize_coding = TRUE;
}

// Full-resolution chroma, where the default halves it both ways.
void
NoSubsampling(jpeg_compress_struct* info)
{
	info->comp_info[0].h_samp_factor = 1;
	info->comp_info[0].v_samp_factor = 1;
}

const Picture kPictures[] = {
	{"grey.jpg", 16, 16, 1, JCS_GRAYSCALE, Plain},
	{"cmyk.jpg", 16, 16, 4, JCS_CMYK, Plain},
	{"progressive.jpg", 24, 16, 3, JCS_RGB, Progressive},
	{"arithmetic.jpg", 16, 24, 3, JCS_RGB, Arithmetic},
	{"restarts.jpg", 17, 9, 3, JCS_RGB, Restarts},
	{"no-subsampling.jpg", 16, 16, 3, JCS_RGB, NoSubsampling},
	{"strip-8192.jpg", 8192, 1, 1, JCS_GRAYSCALE, Plain},
};

std::vector<JSAMPLE>
Gradient(const Picture& picture)
{
	std::vector<JSAMPLE> samples(size_t(picture.width) * picture.height * picture.components);
	for (size_t i = 0; i < samples.size(); i++)
		samples[i] = JSAMPLE(i * 7 + i / picture.width * 13);
	return samples;
}

bool
Encode(const Picture& picture, const std::string& path)
{
	FILE* file = std::fopen(path.c_str(), "wb");
	if (file == nullptr)
		return false;
	jpeg_compress_struct info;
	jpeg_error_mgr errors;
	info.err = jpeg_std_error(&errors);
	jpeg_create_compress(&info);
	jpeg_stdio_dest(&info, file);
	info.image_width = picture.width;
	info.image_height = picture.height;
	info.input_components = picture.components;
	info.in_color_space = picture.space;
	jpeg_set_defaults(&info);
	picture.adjust(&info);
	jpeg_start_compress(&info, TRUE);
	std::vector<JSAMPLE> samples = Gradient(picture);
	while (info.next_scanline < info.image_height) {
		JSAMPROW row = samples.data()
			+ size_t(info.next_scanline) * picture.width * picture.components;
		jpeg_write_scanlines(&info, &row, 1);
	}
	jpeg_finish_compress(&info);
	jpeg_destroy_compress(&info);
	return std::fclose(file) == 0;
}

}	// namespace

int
main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: %s JPEG_CORPUS_FOLDER\n", argv[0]);
		return 2;
	}
	for (const Picture& picture : kPictures) {
		if (!Encode(picture, std::string(argv[1]) + "/seed-" + picture.name)) {
			std::fprintf(stderr, "%s: cannot write seed-%s\n", argv[1], picture.name);
			return 1;
		}
	}
	return 0;
}
