#include "GuardProcess.h"

#include "support/WriteAll.h"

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
#include <sys/wait.h>
#include <unistd.h>

namespace BPrivate {

namespace {

const int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};


sigset_t
EndSignals()
{
	sigset_t set;
	sigemptyset(&set);
	for (int number : kEndSignals)
		sigaddset(&set, number);
	return set;
}


// The guard keeps only its pipe, the file it was asked to keep and the standard files of
// the program: an X connection or a trace it kept open would outlive the program.
void
CloseAllBut(int pipe, int kept)
{
	int low = std::min(pipe, kept < 0 ? pipe : kept);
	int high = std::max(pipe, kept);
	if (low > 3)
		close_range(3, unsigned(low - 1), 0);
	if (high > low + 1)
		close_range(unsigned(low + 1), unsigned(high - 1), 0);
	close_range(unsigned(high + 1), ~0U, 0);
}


int64
MonotonicMs()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return int64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}


// What the program last told the guard.
struct Held {
	bool armed = false;
	std::string state;
	std::string set;			// the state the program set; "" when not yet told
	int64 dueMs = -1;			// the deadline; -1 for none
};


void
Take(const std::string& line, Held* held)
{
	if (line.rfind("arm ", 0) == 0)
		*held = Held{true, line.substr(4), "", -1};
	else if (line.rfind("due ", 0) == 0 && held->armed) {
		size_t space = line.find(' ', 4);
		held->dueMs = std::atoll(line.substr(4, space - 4).c_str());
		held->set = space == std::string::npos ? "" : line.substr(space + 1);
	} else
		*held = Held();
}


// Waits for the pipe to be readable, or for the deadline; false when the deadline passed.
bool
WaitForPipe(int pipe, const Held& held)
{
	int timeout = -1;
	if (held.armed && held.dueMs >= 0)
		timeout = int(std::clamp<int64>(held.dueMs - MonotonicMs(), 0, INT32_MAX));
	pollfd readable = {pipe, POLLIN, 0};
	int ready;
	while ((ready = poll(&readable, 1, timeout)) < 0 && errno == EINTR)
		;
	return ready != 0;
}


// The body of the guard process, in a session of its own, so that a signal to the program's
// process group or its terminal (a group kill, Ctrl+Z) leaves it be. It reads lines until the
// program's end closes the pipe, and restores at the deadline or at that end, if armed.
[[noreturn]] void
Serve(int pipe, int kept, const GuardProcess::Restore& restore)
{
	setsid();
	for (int number : kEndSignals)
		std::signal(number, SIG_IGN);
	sigset_t none;
	sigemptyset(&none);
	pthread_sigmask(SIG_SETMASK, &none, nullptr);
	prctl(PR_SET_NAME, "bivisor-guard");
	CloseAllBut(pipe, kept);

	Held held;
	std::string pending;
	char buffer[4096];
	for (;;) {
		if (!WaitForPipe(pipe, held)) {
			restore(held.state, held.set);
			held = Held();
			continue;
		}
		ssize_t got = read(pipe, buffer, sizeof(buffer));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		pending.append(buffer, size_t(got));
		for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
			Take(pending.substr(0, end), &held);
			pending.erase(0, end + 1);
		}
	}
	if (held.armed)
		restore(held.state, held.set);
	_exit(0);
}

}	// namespace


GuardProcess::~GuardProcess()
{
	Close();
}


status_t
GuardProcess::Start(Restore restore, int kept, std::string* error)
{
	int ends[2];
	if (pipe2(ends, O_CLOEXEC) != 0) {
		*error = std::string("cannot make the guard's pipe: ") + std::strerror(errno);
		return B_ERROR;
	}
	// The signals wait, blocked, until the guard ignores them: one that came in between
	// would end it with its default action.
	sigset_t ending = EndSignals();
	sigset_t before;
	pthread_sigmask(SIG_BLOCK, &ending, &before);
	pid_t pid = fork();
	if (pid == 0)
		Serve(ends[0], kept, restore);
	pthread_sigmask(SIG_SETMASK, &before, nullptr);
	if (pid < 0) {
		*error = std::string("cannot start the guard: ") + std::strerror(errno);
		close(ends[0]);
		close(ends[1]);
		return B_ERROR;
	}
	close(ends[0]);
	std::lock_guard<std::mutex> lock(fLock);
	fPipe = ends[1];
	fPid = pid;
	return B_OK;
}


void
GuardProcess::Arm(const std::string& state)
{
	_Send("arm " + state + "\n");
}


void
GuardProcess::Due(int64 deadlineMs, const std::string& set)
{
	_Send("due " + std::to_string(deadlineMs) + " " + set + "\n");
}


void
GuardProcess::Disarm()
{
	_Send("disarm\n");
}


// The pipe's far end closes only when the guard has ended.
bool
GuardProcess::IsAlive()
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fPipe < 0)
		return false;
	pollfd end = {fPipe, 0, 0};
	return poll(&end, 1, 0) == 0;
}


void
GuardProcess::WaitForEnd()
{
	int pipe;
	{
		std::lock_guard<std::mutex> lock(fLock);
		pipe = fPipe;
	}
	pollfd end = {pipe, 0, 0};
	while (pipe >= 0 && poll(&end, 1, -1) < 0 && errno == EINTR)
		;
	if (pipe >= 0)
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
	if (fPipe >= 0)
		close(fPipe);
	fPipe = -1;
}


// A guard that is gone takes nothing (EPIPE, SIGPIPE being ignored); the program goes on
// without it.
void
GuardProcess::_Send(const std::string& line)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fPipe >= 0)
		WriteAll(fPipe, line.data(), line.size());
}

}	// namespace BPrivate
