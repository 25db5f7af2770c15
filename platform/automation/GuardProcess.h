// A small process forked from the program that outlives it just long enough to put the
// screen back: it holds what the program hands it while a change is provisional, and when
// its pipe from the program closes while it holds something (the program ended in any way,
// kill -9 and crashes included), it restores that and ends. A pipe that closes with nothing
// held ends it quietly.
//
// Start forks, so it must run before the program makes any thread; the guard ignores the
// signals that ask a process to end, since those reach a whole process group and the
// program answers them itself. Arm and Disarm may be called from any thread.
#ifndef BIVISOR_AUTOMATION_GUARD_PROCESS_H
#define BIVISOR_AUTOMATION_GUARD_PROCESS_H

#include <SupportDefs.h>

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>

namespace BPrivate {

class GuardProcess {
public:
	// Runs in the guard process with the state last armed.
	typedef std::function<void(const std::string& state)> Restore;

	GuardProcess() = default;
	~GuardProcess();
	GuardProcess(const GuardProcess&) = delete;
	GuardProcess& operator=(const GuardProcess&) = delete;

	// B_ERROR with the reason when the guard cannot be made.
	status_t Start(Restore restore, std::string* error);
	bool IsRunning() const { return fPipe >= 0; }
	pid_t Pid() const { return fPid; }

	// Hands the guard what to restore (one line: no newline in it), replacing what it held.
	void Arm(const std::string& state);
	void Disarm();
	// Closes the pipe, as the program's end would.
	void Close();

private:
	void _Send(const std::string& line);

	std::mutex fLock;
	int fPipe = -1;
	pid_t fPid = -1;
};

}	// namespace BPrivate

#endif
