// The request trace: one JSON object a line, each with "t_us" (system_time) and "op" first,
// appended to a file as things happen.
//
// Every line goes to the file in one write, so a process that is killed leaves whole lines
// behind. The first write that fails (a full disk) is told in one warning line on stderr.
// Any thread may call any member; a trace that was never opened drops its records, which
// lets the server trace unconditionally.
#ifndef BIVISOR_SUPPORT_TRACE_H
#define BIVISOR_SUPPORT_TRACE_H

#include <Rect.h>
#include <SupportDefs.h>

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace BPrivate {

class Trace {
public:
	Trace() = default;
	~Trace();
	Trace(const Trace&) = delete;
	Trace& operator=(const Trace&) = delete;

	// Creates or empties the file; B_ERROR with the reason when it cannot be written, or
	// when it is the same file as one of `inputs` (which emptying it would destroy).
	status_t Open(const std::string& path, std::string* error,
		const std::vector<std::string>& inputs = {});

	// Writes {"t_us": ..., "op": op, then the fields of `fields` (an object)}.
	void Write(const char* op, const nlohmann::json& fields = nlohmann::json::object());
	// The exit record, written once: later calls are ignored, so a script error that races
	// the normal end of the application still leaves a single exit line.
	void WriteExit(int status);

private:
	mutable std::mutex fLock;
	int fFile = -1;
	std::string fPath;
	bool fExitWritten = false;
	bool fFailureTold = false;		// the first failed write has been told on stderr
};

// A rect as the trace and the dump write it: [left, top, right, bottom], each a whole number
// when it is one, so that frames read [200, 200, 654, 340].
nlohmann::json RectJson(BRect rect);
nlohmann::json CoordinateJson(float value);

// One line of the trace, without its newline; exposed for the tests.
std::string TraceLine(bigtime_t time, const char* op, const nlohmann::json& fields);

}	// namespace BPrivate

#endif
