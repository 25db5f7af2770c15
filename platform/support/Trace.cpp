#include "Trace.h"

#include "Clock.h"
#include "MessageLine.h"
#include "WriteAll.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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


namespace {

// The trace is compared with each input once it is open, so that a path the trace has just
// created is seen too; a trace made here for nothing is removed again.
bool
IsAnInput(int file, const std::vector<std::string>& inputs, std::string* input)
{
	struct stat trace;
	if (fstat(file, &trace) != 0)
		return false;
	for (const std::string& path : inputs) {
		struct stat other;
		if (stat(path.c_str(), &other) == 0 && other.st_dev == trace.st_dev
			&& other.st_ino == trace.st_ino) {
			*input = path;
			return true;
		}
	}
	return false;
}

}	// namespace


// The file is emptied only once it is known to be no input: opening it with O_TRUNC would
// destroy a script, profile or settings file given as the trace by mistake.
status_t
Trace::Open(const std::string& path, std::string* error, const std::vector<std::string>& inputs)
{
	// A pipe without a reader would block the open for ever; with O_NONBLOCK it fails at
	// once instead, and writes block again afterwards as a file's do.
	int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
	int file = open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
	bool created = file >= 0;
	if (!created && errno == EEXIST)
		file = open(path.c_str(), flags);
	if (file < 0 || fcntl(file, F_SETFL, O_APPEND) != 0) {
		*error = "cannot write " + path + ": " + std::strerror(errno);
		if (file >= 0)
			close(file);
		return B_ERROR;
	}
	std::string input;
	if (IsAnInput(file, inputs, &input)) {
		close(file);
		if (created)
			unlink(path.c_str());
		*error = path + " is the same file as the input " + input + ", which it would empty";
		return B_ERROR;
	}
	struct stat info;
	if (fstat(file, &info) == 0 && S_ISREG(info.st_mode) && ftruncate(file, 0) != 0) {
		*error = "cannot empty " + path + ": " + std::strerror(errno);
		close(file);
		return B_ERROR;
	}
	std::lock_guard<std::mutex> lock(fLock);
	if (fFile >= 0)
		close(fFile);
	fFile = file;
	fPath = path;
	return B_OK;
}


void
Trace::Write(const char* op, const nlohmann::json& fields)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fFile < 0)
		return;
	std::string line = TraceLine(Clock::Default().Now(), op, fields) + "\n";
	// A short write is continued; a failing one drops the rest of the line, since the
	// program must not stop because its observer's disk is full, and says so the first time.
	// A pipe whose reader left takes nothing any more, so the trace stops there.
	int error = WriteAll(fFile, line.data(), line.size());
	if (error == EPIPE) {
		close(fFile);
		fFile = -1;
	} else if (error != 0 && !fFailureTold) {
		fFailureTold = true;
		WriteMessageLine("warning: SIM_TRACE: cannot write " + fPath + ": "
			+ std::strerror(error) + "; records are lost");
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
