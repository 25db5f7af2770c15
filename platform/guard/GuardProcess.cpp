#include "GuardProcess.h"

#include "ScreenLock.h"
#include "support/MessageLine.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace BPrivate {

namespace {

const int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// How long an arm waits for the guard's answer; a guard that takes longer is held up
// (stopped) and could not put anything back in time.
const int64 kAnswerMs = 1000;

const char* const kOutcomeWords[] = {"put", "left", "not"};


sigset_t
EndSignals()
{
	sigset_t set;
	sigemptyset(&set);
	for (int number : kEndSignals)
		sigaddset(&set, number);
	return set;
}


int64
MonotonicMs()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return int64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}


// Milliseconds until the deadline for poll, -1 (for ever) without one.
int
TimeoutUntil(int64 deadlineMs)
{
	if (deadlineMs < 0)
		return -1;
	return int(std::clamp<int64>(deadlineMs - MonotonicMs(), 0, INT32_MAX));
}


// A peer that has gone takes nothing, without a SIGPIPE.
void
SendAll(int channel, const std::string& line)
{
	size_t sent = 0;
	while (sent < line.size()) {
		ssize_t done = send(channel, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
		if (done < 0 && errno == EINTR)
			continue;
		if (done <= 0)
			return;
		sent += size_t(done);
	}
}


// Splits the complete lines off what was read.
template<typename Take>
void
TakeLines(std::string* pending, Take take)
{
	for (size_t end; (end = pending->find('\n')) != std::string::npos;) {
		take(pending->substr(0, end));
		pending->erase(0, end + 1);
	}
}


// The guard's side: what the program last told it, and the screen's lock while armed.
class Guard {
public:
	Guard(int channel, GuardProcess::Restore restore)
		:
		fChannel(channel), fRestore(std::move(restore))
	{
	}

	[[noreturn]] void Serve();

private:
	void _Take(const std::string& line);
	void _Arm(const std::string& rest);
	void _RestoreLate();
	void _Drop();

	int fChannel;
	GuardProcess::Restore fRestore;
	ScreenLock fLock;
	std::string fKey;				// the screen's server
	bool fLockTold = false;			// a lock that cannot be made is told once
	bool fArmed = false;
	uint64 fArm = 0;
	std::string fState;
	std::string fSet;				// the state the program set; "" when not yet told
	int64 fDueMs = -1;
};


// Reads lines until the program's end closes the channel; restores at the deadline or at
// that end, if armed.
void
Guard::Serve()
{
	std::string pending;
	char buffer[4096];
	for (;;) {
		pollfd readable = {fChannel, POLLIN, 0};
		int ready = poll(&readable, 1, fArmed ? TimeoutUntil(fDueMs) : -1);
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready == 0) {
			_RestoreLate();
			continue;
		}
		ssize_t got = read(fChannel, buffer, sizeof(buffer));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		pending.append(buffer, size_t(got));
		TakeLines(&pending, [this](const std::string& line) { _Take(line); });
	}
	if (fArmed)
		fRestore(fState, fSet);
	_exit(0);
}


// "arm ...", "screen KEY", "due DEADLINE SET", or anything else to let go; a numbered
// "disarm NUMBER" is answered "disarmed NUMBER" once the lock is released.
void
Guard::_Take(const std::string& line)
{
	if (line.rfind("arm ", 0) == 0)
		_Arm(line.substr(4));
	else if (line.rfind("screen ", 0) == 0)
		fKey = line.substr(7);
	else if (line.rfind("due ", 0) == 0 && fArmed) {
		size_t space = line.find(' ', 4);
		fDueMs = std::atoll(line.substr(4, space - 4).c_str());
		fSet = space == std::string::npos ? "" : line.substr(space + 1);
	} else {
		_Drop();
		if (line.rfind("disarm ", 0) == 0)
			SendAll(fChannel, "disarmed " + line.substr(7) + "\n");
	}
}


// "arm NUMBER DEADLINE STATE", answered "NUMBER armed" or "NUMBER busy". Without a lock
// (the system would not make its socket) the guard still arms: it is the lesser harm.
void
Guard::_Arm(const std::string& rest)
{
	size_t first = rest.find(' ');
	size_t second = first == std::string::npos ? first : rest.find(' ', first + 1);
	uint64 arm = std::strtoull(rest.c_str(), nullptr, 10);
	std::string error;
	status_t locked = fLock.Take(ScreenLock::kTestUse, fKey, &error);
	if (locked == B_ERROR && !fLockTold) {
		fLockTold = true;
		WriteMessageLine("bivisor-guard: a second program's test cannot be kept from this "
			"one's: " + error);
	}
	if (locked == B_BUSY) {
		_Drop();
		SendAll(fChannel, std::to_string(arm) + " busy\n");
		return;
	}
	fArmed = true;
	fArm = arm;
	fDueMs = first == std::string::npos ? -1 : std::atoll(rest.c_str() + first + 1);
	fState = second == std::string::npos ? "" : rest.substr(second + 1);
	fSet.clear();
	SendAll(fChannel, std::to_string(arm) + " armed\n");
}


void
Guard::_RestoreLate()
{
	GuardProcess::Outcome outcome = fRestore(fState, fSet);
	SendAll(fChannel, "late " + std::to_string(fArm) + " " + kOutcomeWords[outcome] + "\n");
	_Drop();
}


void
Guard::_Drop()
{
	fArmed = false;
	fState.clear();
	fSet.clear();
	fDueMs = -1;
	fLock.Release();
}


// The body of the guard process, in a session of its own, so that a signal to the program's
// process group or its terminal (a group kill, Ctrl+Z) leaves it be. It keeps only its
// channel and the standard files of the program: an X connection or a trace it kept open
// would outlive the program.
[[noreturn]] void
ServeGuard(int channel, GuardProcess::Restore restore)
{
	setsid();
	for (int number : kEndSignals)
		std::signal(number, SIG_IGN);
	sigset_t none;
	sigemptyset(&none);
	pthread_sigmask(SIG_SETMASK, &none, nullptr);
	prctl(PR_SET_NAME, "bivisor-guard");
	if (channel > 3)
		close_range(3, unsigned(channel - 1), 0);
	close_range(unsigned(channel + 1), ~0U, 0);
	Guard(channel, std::move(restore)).Serve();
}

}	// namespace


GuardProcess::~GuardProcess()
{
	Close();
}


status_t
GuardProcess::Start(Restore restore, std::string* error)
{
	int ends[2];
	if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
		*error = std::string("cannot make the guard's channel: ") + std::strerror(errno);
		return B_ERROR;
	}
	// The signals wait, blocked, until the guard ignores them: one that came in between
	// would end it with its default action.
	sigset_t ending = EndSignals();
	sigset_t before;
	pthread_sigmask(SIG_BLOCK, &ending, &before);
	pid_t pid = fork();
	if (pid == 0) {
		close(ends[1]);
		ServeGuard(ends[0], std::move(restore));
	}
	pthread_sigmask(SIG_SETMASK, &before, nullptr);
	close(ends[0]);
	if (pid < 0) {
		*error = std::string("cannot start the guard: ") + std::strerror(errno);
		close(ends[1]);
		return B_ERROR;
	}
	std::lock_guard<std::mutex> lock(fLock);
	fChannel = ends[1];
	fPid = pid;
	return B_OK;
}


// A key with a newline in it would end the message early; it is no key of a real server.
void
GuardProcess::SetScreen(const std::string& serverKey)
{
	std::string line = serverKey;
	for (char& c : line) {
		if (c == '\n')
			c = ' ';
	}
	std::lock_guard<std::mutex> lock(fLock);
	_Send("screen " + line + "\n");
}


status_t
GuardProcess::Arm(int64 deadlineMs, const std::string& state)
{
	std::lock_guard<std::mutex> lock(fLock);
	uint64 arm = ++fArms;
	_Send("arm " + std::to_string(arm) + " " + std::to_string(deadlineMs) + " " + state
		+ "\n");
	if (!_ReadUntil(MonotonicMs() + kAnswerMs, [&] { return fAnswered >= arm; })) {
		// Should the guard wake later, it must not hold what the program gave up.
		_Send("disarm\n");
		return B_NOT_ALLOWED;
	}
	return fAnswerBusy ? B_BUSY : B_OK;
}


void
GuardProcess::Due(int64 deadlineMs, const std::string& set)
{
	std::lock_guard<std::mutex> lock(fLock);
	_Send("due " + std::to_string(deadlineMs) + " " + set + "\n");
}


void
GuardProcess::Disarm()
{
	std::lock_guard<std::mutex> lock(fLock);
	uint64 disarm = ++fDisarms;
	_Send("disarm " + std::to_string(disarm) + "\n");
	_ReadUntil(MonotonicMs() + kAnswerMs, [&] { return fDisarmed >= disarm; });
}


GuardProcess::Outcome
GuardProcess::LateOutcome(int64 waitMs)
{
	std::lock_guard<std::mutex> lock(fLock);
	uint64 arm = fArms;
	_ReadUntil(MonotonicMs() + waitMs, [&] { return fLateArm == arm; });
	return fLateArm == arm ? fLate : kNoWord;
}


// The channel's far end closes only when the guard has ended.
bool
GuardProcess::IsAlive()
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fChannel < 0)
		return false;
	pollfd end = {fChannel, 0, 0};
	return poll(&end, 1, 0) == 0;
}


void
GuardProcess::WaitForEnd()
{
	int channel;
	{
		std::lock_guard<std::mutex> lock(fLock);
		channel = fChannel;
	}
	pollfd end = {channel, 0, 0};
	while (channel >= 0 && poll(&end, 1, -1) < 0 && errno == EINTR)
		;
	if (channel >= 0)
		waitpid(fPid, nullptr, 0);
}


int64
GuardProcess::Now()
{
	return MonotonicMs();
}


void
GuardProcess::Close()
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fChannel >= 0)
		close(fChannel);
	fChannel = -1;
}


// Called with the lock held. A guard that is gone takes nothing; the program goes on
// without it.
void
GuardProcess::_Send(const std::string& line)
{
	if (fChannel >= 0)
		SendAll(fChannel, line);
}


// Called with the lock held.
bool
GuardProcess::_ReadUntil(int64 deadlineMs, const std::function<bool()>& done)
{
	char buffer[512];
	while (!done()) {
		if (fChannel < 0)
			return false;
		pollfd readable = {fChannel, POLLIN, 0};
		int ready = poll(&readable, 1, TimeoutUntil(deadlineMs));
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready <= 0)
			return false;
		ssize_t got = recv(fChannel, buffer, sizeof(buffer), MSG_DONTWAIT);
		if (got < 0 && (errno == EINTR || errno == EAGAIN))
			continue;
		if (got <= 0)
			return false;
		fReceived.append(buffer, size_t(got));
		TakeLines(&fReceived, [this](const std::string& line) { _Take(line); });
	}
	return true;
}


// "NUMBER armed", "NUMBER busy", "disarmed NUMBER" or "late NUMBER put|left|not". Called
// with the lock held.
void
GuardProcess::_Take(const std::string& line)
{
	if (line.rfind("late ", 0) == 0) {
		size_t space = line.find(' ', 5);
		fLateArm = std::strtoull(line.c_str() + 5, nullptr, 10);
		std::string word = space == std::string::npos ? "" : line.substr(space + 1);
		fLate = kNoWord;
		for (int outcome = kPutBack; outcome <= kNotPutBack; outcome++) {
			if (word == kOutcomeWords[outcome])
				fLate = Outcome(outcome);
		}
		return;
	}
	if (line.rfind("disarmed ", 0) == 0) {
		fDisarmed = std::strtoull(line.c_str() + 9, nullptr, 10);
		return;
	}
	fAnswered = std::strtoull(line.c_str(), nullptr, 10);
	fAnswerBusy = line.find(" busy") != std::string::npos;
}

}	// namespace BPrivate
