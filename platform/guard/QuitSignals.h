// The signals that ask a process to end (SIGTERM, SIGINT, SIGHUP, SIGQUIT), taken as the
// application's own quit request, so that a test under way still puts the previous mode
// back before the process ends.
//
// Block must run on the main thread before any other thread exists: every thread made later
// inherits the blocked set, so the signals reach only the watcher's thread, which waits for
// them on a signalfd. The first signal calls `quit` there; a second one within the grace
// period is the same request again; one after it ends the process at once, as the signal
// would have without us. SIGPIPE is ignored in every thread: a write to a pipe whose reader
// left fails with EPIPE instead of ending the process.
//
// Start and Stop are called once each, from one thread; `quit` runs on the watcher's thread.
#ifndef BIVISOR_GUARD_QUIT_SIGNALS_H
#define BIVISOR_GUARD_QUIT_SIGNALS_H

#include <functional>
#include <thread>

namespace BPrivate {

class QuitSignals {
public:
	QuitSignals() = default;
	~QuitSignals();
	QuitSignals(const QuitSignals&) = delete;
	QuitSignals& operator=(const QuitSignals&) = delete;

	static void Block();

	// Starts watching; false when the signalfd cannot be made, in which case the signals
	// keep their default action.
	bool Start(std::function<void()> quit);
	// Ends the watch; signals that come later stay blocked and pending, since the process
	// is already ending.
	void Stop();

private:
	void _Watch();

	std::function<void()> fQuit;
	int fSignals = -1;
	int fStop = -1;
	std::thread fThread;
};

}	// namespace BPrivate

#endif
