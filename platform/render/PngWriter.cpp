#include "PngWriter.h"

#include "support/WriteAll.h"

#include <cairo.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

namespace {

const int32 kMaxPngSide = 32767;


status_t
Failure(status_t status, const std::string& reason, std::string* error)
{
	if (error != nullptr)
		*error = reason;
	return status;
}

// Where cairo's PNG encoder puts its bytes: the file, and the first system error on the way,
// which cairo itself would only report as a failed write to its stream.
struct PngFile {
	int fd;
	int error;
};


cairo_status_t
WriteBytes(void* closure, const unsigned char* data, unsigned int length)
{
	PngFile* file = static_cast<PngFile*>(closure);
	int error = WriteAll(file->fd, data, length);
	if (error == 0)
		return CAIRO_STATUS_SUCCESS;
	file->error = error;
	return CAIRO_STATUS_WRITE_ERROR;
}


// Opening does not block on a FIFO that has no reader (that is an error); once open, the
// file is written blocking as any other.
int
OpenFile(const char* path)
{
	int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
	if (fd >= 0)
		fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
	return fd;
}

}	// namespace


// The pixmap is written as opaque RGB: composed screens have no meaningful alpha, and a
// stray transparent pixel must not punch a hole into a screenshot.
status_t
WritePng(const Pixmap& image, const char* path, std::string* error)
{
	if (path == nullptr || path[0] == '\0')
		return Failure(B_BAD_VALUE, "no file name given", error);
	if (image.width <= 0 || image.height <= 0 || image.width > kMaxPngSide
		|| image.height > kMaxPngSide
		|| image.pixels.size() != size_t(image.width) * size_t(image.height))
		return Failure(B_BAD_VALUE, "the image is empty or its size is unusable", error);

	// Cairo only reads the pixels while writing, so the const data is safe to hand it.
	cairo_surface_t* surface = cairo_image_surface_create_for_data(
		reinterpret_cast<unsigned char*>(const_cast<uint32*>(image.pixels.data())),
		CAIRO_FORMAT_RGB24, image.width, image.height, image.width * 4);
	PngFile file = {OpenFile(path), 0};
	if (file.fd < 0) {
		cairo_surface_destroy(surface);
		return Failure(B_ERROR, std::string("cannot write ") + path + ": " + std::strerror(errno),
			error);
	}
	cairo_status_t status = cairo_surface_write_to_png_stream(surface, WriteBytes, &file);
	cairo_surface_destroy(surface);
	// A full disk may show only when the file is closed.
	if (close(file.fd) != 0 && file.error == 0 && status == CAIRO_STATUS_SUCCESS)
		file.error = errno;
	if (file.error != 0) {
		return Failure(B_ERROR, std::string("cannot write ") + path + ": "
			+ std::strerror(file.error), error);
	}
	if (status != CAIRO_STATUS_SUCCESS) {
		return Failure(B_ERROR, std::string("cannot write ") + path + ": "
			+ cairo_status_to_string(status), error);
	}
	return B_OK;
}

}	// namespace BPrivate
