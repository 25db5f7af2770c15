// The stand-in's clock, behind the program's snooze and system_time.
//
// It runs in real time unless it is made virtual (SIM_CLOCK=virtual, for tests): a virtual
// sleep returns at once and moves the clock on by its length, so that a program that waits
// five seconds sees five seconds pass without anybody waiting them. Interrupt cuts every
// sleep short, those under way and those to come, so that a process that is asked to end
// goes straight on to what follows its sleeps. Timeouts elsewhere in the stand-in (script
// waits, watchdogs, the server's deadlines) stay on real time.
//
// Any thread may call any member. The clock is made when the kit is loaded and never
// destroyed, since threads may still sleep while the process runs its exit handlers.
#ifndef BIVISOR_SUPPORT_CLOCK_H
#define BIVISOR_SUPPORT_CLOCK_H

#include <SupportDefs.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace BPrivate {

class Clock {
public:
	// The process's clock; tests of the clock itself make their own.
	static Clock& Default();
	Clock();

	// Microseconds since the clock was made: real time, plus every virtual sleep.
	bigtime_t Now() const;
	// Returns after the given time, at once when virtual or interrupted.
	void Sleep(bigtime_t microseconds);

	void SetVirtual(bool isVirtual);

	// Ends every sleep under way and makes every later one return at once.
	void Interrupt();
	// Ends every sleep under way; later ones take their time.
	void CutShort();

private:
	const std::chrono::steady_clock::time_point fStart;
	std::atomic<bool> fVirtual{false};
	std::atomic<bigtime_t> fSkipped{0};
	mutable std::mutex fLock;
	std::condition_variable fWoken;
	bool fInterrupted = false;
	uint64 fCuts = 0;
};

}	// namespace BPrivate

#endif
