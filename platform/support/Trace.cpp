#include "Trace.h"

#include <OS.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

nlohmann::json
CoordinateJson(float value)
{
	if (std::floor(value) == value && std::fabs(value) < 1e9f)
		return int64(value);
	return value;
}


nlohmann::json
RectJson(BRect rect)
{
	return {CoordinateJson(rect.left), CoordinateJson(rect.top), CoordinateJson(rect.right),
		CoordinateJson(rect.bottom)};
}


std::string
TraceLine(bigtime_t time, const char* op, const nlohmann::json& fields)
{
	// The keys are written by hand so that t_us and op lead every line, as in the contract;
	// the remaining fields follow in the object's (alphabetical) order.
	std::string line = "{\"t_us\": " + std::to_string(time) + ", \"op\": "
		+ nlohmann::json(op).dump();
	for (const auto& [key, value] : fields.items())
		line += ", " + nlohmann::json(key).dump() + ": " + value.dump();
	return line + "}";
}


Trace::~Trace()
{
	if (fFile >= 0)
		close(fFile);
}


status_t
Trace::Open(const std::string& path, std::string* error)
{
	int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
	if (file < 0) {
		*error = "cannot write " + path + ": " + std::strerror(errno);
		return B_ERROR;
	}
	std::lock_guard<std::mutex> lock(fLock);
	if (fFile >= 0)
		close(fFile);
	fFile = file;
	return B_OK;
}


bool
Trace::IsOpen() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fFile >= 0;
}


void
Trace::Write(const char* op, const nlohmann::json& fields)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fFile < 0)
		return;
	std::string line = TraceLine(system_time(), op, fields) + "\n";
	// A short write is continued; a failing one drops the rest of the line, since the
	// program must not stop because its observer's disk is full.
	const char* data = line.data();
	size_t left = line.size();
	while (left > 0) {
		ssize_t written = write(fFile, data, left);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return;
		data += written;
		left -= size_t(written);
	}
}


void
Trace::WriteExit(int status)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (fExitWritten)
			return;
		fExitWritten = true;
	}
	Write("exit", {{"status", status}});
}

}	// namespace BPrivate
