#include "QuitSignals.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace BPrivate {

namespace {

const int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
// Long enough for the restore after a test and the windows' quit round; a person who sends
// the signal again after it wants the process gone whatever it was doing.
const auto kGracePeriod = std::chrono::seconds(3);


sigset_t
QuitSet()
{
	sigset_t set;
	sigemptyset(&set);
	for (int signal : kQuitSignals)
		sigaddset(&set, signal);
	return set;
}


// The default action of the signal, which ends the process as it would have without us.
[[noreturn]] void
EndBySignal(int number)
{
	std::signal(number, SIG_DFL);
	sigset_t set;
	sigemptyset(&set);
	sigaddset(&set, number);
	pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
	raise(number);
	_exit(128 + number);
}

}	// namespace


QuitSignals::~QuitSignals()
{
	Stop();
}


void
QuitSignals::Block()
{
	std::signal(SIGPIPE, SIG_IGN);
	sigset_t set = QuitSet();
	pthread_sigmask(SIG_BLOCK, &set, nullptr);
}


bool
QuitSignals::Start(std::function<void()> quit)
{
	sigset_t set = QuitSet();
	fSignals = signalfd(-1, &set, SFD_CLOEXEC);
	fStop = eventfd(0, EFD_CLOEXEC);
	if (fSignals < 0 || fStop < 0) {
		Stop();
		pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
		return false;
	}
	fQuit = std::move(quit);
	fThread = std::thread([this] { _Watch(); });
	return true;
}


void
QuitSignals::Stop()
{
	if (fThread.joinable()) {
		uint64_t one = 1;
		while (write(fStop, &one, sizeof(one)) < 0 && errno == EINTR)
			;
		fThread.join();
	}
	for (int* file : {&fSignals, &fStop}) {
		if (*file >= 0)
			close(*file);
		*file = -1;
	}
}


void
QuitSignals::_Watch()
{
	bool asked = false;
	std::chrono::steady_clock::time_point firstAsked;
	for (;;) {
		pollfd files[2] = {{fSignals, POLLIN, 0}, {fStop, POLLIN, 0}};
		if (poll(files, 2, -1) < 0) {
			if (errno == EINTR)
				continue;
			return;
		}
		if (files[1].revents != 0)
			return;
		signalfd_siginfo info;
		if (read(fSignals, &info, sizeof(info)) != ssize_t(sizeof(info)))
			continue;
		if (!asked) {
			asked = true;
			firstAsked = std::chrono::steady_clock::now();
			fQuit();
		} else if (std::chrono::steady_clock::now() - firstAsked >= kGracePeriod)
			EndBySignal(int(info.ssi_signo));
	}
}

}	// namespace BPrivate
