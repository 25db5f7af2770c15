// A small process forked from the program that puts the screen back when the program cannot.
// Armed with the state to restore, it restores it when its pipe from the program closes (the
// program ended in any way, kill -9 and crashes included) and, once the program has told it
// the deadline of a tried mode, when that deadline passes first (the program is stopped or
// hung). Told also the state the program set, it hands both to its restore, which leaves a
// screen alone that no longer shows what the program set. A pipe that closes with nothing
// held ends it quietly; after a restore at the deadline it holds nothing.
//
// It runs in a session of its own, so a signal to the program's process group or from its
// terminal does not reach it, and ignores the signals that ask a process to end. Start forks,
// so it must run before the program makes any thread; the other members may be called from
// any thread.
#ifndef BIVISOR_GUARD_GUARD_PROCESS_H
#define BIVISOR_GUARD_GUARD_PROCESS_H

#include <SupportDefs.h>

#include <sys/types.h>

#include <functional>
#include <mutex>
#include <string>

namespace BPrivate {

class GuardProcess {
public:
	// Runs in the guard process with the state last armed and the state the program said it
	// set ("" when it did not say).
	typedef std::function<void(const std::string& state, const std::string& set)> Restore;

	GuardProcess() = default;
	~GuardProcess();
	GuardProcess(const GuardProcess&) = delete;
	GuardProcess& operator=(const GuardProcess&) = delete;

	// B_ERROR with the reason when the guard cannot be made. The guard keeps the descriptor
	// `kept` (-1: none) open as the program's copy, and closes every other one but its pipe.
	status_t Start(Restore restore, int kept, std::string* error);
	bool IsRunning() const { return fPipe >= 0; }
	// Whether the guard process is still there to be told anything.
	bool IsAlive();
	// Returns once the guard process has ended (at once when it never started).
	void WaitForEnd();
	pid_t Pid() const { return fPid; }

	// Hands the guard what to restore (one line: no newline in it), replacing what it held
	// and dropping any deadline.
	void Arm(const std::string& state);
	// The deadline, on Now's clock, and the state the program set, while armed.
	void Due(int64 deadlineMs, const std::string& set);
	void Disarm();
	// Milliseconds on the monotonic clock the deadlines are given in, which both processes
	// share.
	static int64 Now();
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
