// Child processes for the real-window tests: tools whose output we read, and long-running
// programs (the X server, Bivisor Setup) that we end ourselves. Every wait has a deadline.
#ifndef BIVISOR_TESTS_XWINDOW_PROCESS_H
#define BIVISOR_TESTS_XWINDOW_PROCESS_H

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace xwindow {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Whether an executable of that name is on the PATH.
bool OnPath(const std::string& name);

struct ToolResult {
	int status = -1;		// exit status; -1 when the deadline passed or a signal ended it
	std::string output;		// what it wrote on stdout
};

// Runs a tool to its end, at most `timeoutSeconds`, with our environment plus `extra`.
ToolResult RunTool(const std::vector<std::string>& argv, const Environment& extra,
	int timeoutSeconds = 30);

// A started program. Its stdout and stderr go to `logPath`; stdin reads nothing.
class Child {
public:
	Child(const std::vector<std::string>& argv, const Environment& extra,
		const std::string& logPath, int outputFd = -1);
	~Child();

	Child(const Child&) = delete;
	Child& operator=(const Child&) = delete;

	pid_t Pid() const { return fPid; }
	// Waits for the end, at most `timeoutSeconds`; then kills it. -1 unless it exited itself.
	int Wait(int timeoutSeconds);

private:
	pid_t fPid = -1;
};

}	// namespace xwindow

#endif
