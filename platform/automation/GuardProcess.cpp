#include "GuardProcess.h"

#include "support/WriteAll.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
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


// The guard keeps only its pipe and the standard files of the program: an X connection or
// a trace it kept open would outlive the program.
void
CloseAllBut(int kept)
{
	if (kept > 3)
		close_range(3, unsigned(kept - 1), 0);
	close_range(unsigned(kept + 1), ~0U, 0);
}


// The body of the guard process: it reads lines until the program's end closes the pipe.
[[noreturn]] void
Serve(int pipe, const GuardProcess::Restore& restore)
{
	for (int number : kEndSignals)
		std::signal(number, SIG_IGN);
	sigset_t none;
	sigemptyset(&none);
	pthread_sigmask(SIG_SETMASK, &none, nullptr);
	prctl(PR_SET_NAME, "bivisor-guard");
	CloseAllBut(pipe);

	bool armed = false;
	std::string held;
	std::string pending;
	char buffer[4096];
	for (;;) {
		ssize_t got = read(pipe, buffer, sizeof(buffer));
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		pending.append(buffer, size_t(got));
		for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
			std::string line = pending.substr(0, end);
			pending.erase(0, end + 1);
			armed = line.rfind("arm ", 0) == 0;
			held = armed ? line.substr(4) : std::string();
		}
	}
	if (armed)
		restore(held);
	_exit(0);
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
		Serve(ends[0], restore);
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
GuardProcess::Disarm()
{
	_Send("disarm\n");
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
