// A small process forked from the program that puts the screen back when the program cannot.
// Armed with the state to restore and a deadline, in one message before a set, it restores
// that state when its channel from the program closes (the program ended in any way, kill -9
// and crashes included) or when the deadline passes first (the program is stopped or hung);
// the program moves the deadline on as its handler goes (the set returned, the tried mode's
// time began). Told also the state the program set, it hands both to its restore, which
// leaves a screen alone that no longer shows what the program set. A channel that closes
// with nothing held ends it quietly; after a restore at the deadline it holds nothing, and
// tells the program how that restore went.
//
// While armed it holds the screen's test lock, so that no other program tests a mode on the
// screen until this one's handler is done with it or its state is back; an arm is refused
// while another program's guard holds that lock.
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
	// How a restore went: the state put back, the screen left alone because it no longer
	// showed what the program set, or the state not put back.
	enum Outcome { kPutBack, kLeftAlone, kNotPutBack, kNoWord };

	// Runs in the guard process with the state last armed and the state the program said it
	// set ("" when it did not say).
	typedef std::function<Outcome(const std::string& state, const std::string& set)> Restore;

	GuardProcess() = default;
	~GuardProcess();
	GuardProcess(const GuardProcess&) = delete;
	GuardProcess& operator=(const GuardProcess&) = delete;

	// B_ERROR with the reason when the guard cannot be made. The guard closes every
	// descriptor but its channel and the standard ones.
	status_t Start(Restore restore, std::string* error);
	// Whether the guard process is still there to be told anything.
	bool IsAlive();
	// Returns once the guard process has ended (at once when it never started).
	void WaitForEnd();
	pid_t Pid() const { return fPid; }

	// Names the screen's server (ScreenLock), whose lock the arms that follow take.
	void SetScreen(const std::string& serverKey);
	// Hands the guard what to restore (one line: no newline in it) and by when (on Now's
	// clock), replacing what it held. B_OK once it holds them, B_BUSY when another program
	// tests a mode on the screen, B_NOT_ALLOWED when the guard does not answer.
	status_t Arm(int64 deadlineMs, const std::string& state);
	// A new deadline, and the state the program set, while armed.
	void Due(int64 deadlineMs, const std::string& set);
	// Makes the guard let go of what it held, and of the screen's lock, before it returns,
	// so that another program may test a mode at once; it waits for the guard's answer as
	// long as Arm does.
	void Disarm();
	// Once the deadline of the last arm has passed: how the guard's restore went, waiting
	// for its word at most `waitMs`.
	Outcome LateOutcome(int64 waitMs);
	// Milliseconds on the monotonic clock the deadlines are given in, which both processes
	// share.
	static int64 Now();
	// Closes the channel, as the program's end would.
	void Close();

private:
	void _Send(const std::string& line);
	// Reads what the guard said until `done` holds or the deadline passes; false then.
	bool _ReadUntil(int64 deadlineMs, const std::function<bool()>& done);
	void _Take(const std::string& line);

	std::mutex fLock;
	int fChannel = -1;
	pid_t fPid = -1;
	uint64 fArms = 0;				// the number of the last arm
	std::string fReceived;			// a line of the guard's, still incomplete
	uint64 fAnswered = 0;			// the last arm answered, and how
	bool fAnswerBusy = false;
	uint64 fDisarms = 0;			// the number of the last disarm, and the last answered
	uint64 fDisarmed = 0;
	uint64 fLateArm = 0;			// the arm whose deadline passed, and how that went
	Outcome fLate = kNoWord;
};

}	// namespace BPrivate

#endif
