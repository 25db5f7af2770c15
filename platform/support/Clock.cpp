#include "Clock.h"

namespace BPrivate {

namespace {

// Made while the program is loaded, so that the clock starts before the platform does and
// every time the program reads is positive.
Clock& sLoadedClock = Clock::Default();

}	// namespace


Clock&
Clock::Default()
{
	static Clock* sClock = new Clock;
	return *sClock;
}


Clock::Clock()
	:
	fStart(std::chrono::steady_clock::now())
{
}


bigtime_t
Clock::Now() const
{
	bigtime_t real = std::chrono::duration_cast<std::chrono::microseconds>(
		std::chrono::steady_clock::now() - fStart).count();
	return real + fSkipped.load();
}


void
Clock::Sleep(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return;
	if (fVirtual.load()) {
		fSkipped += microseconds;
		return;
	}
	auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
	std::unique_lock<std::mutex> lock(fLock);
	uint64 cuts = fCuts;
	fWoken.wait_until(lock, deadline, [&] { return fInterrupted || fCuts != cuts; });
}


void
Clock::CutShort()
{
	std::lock_guard<std::mutex> lock(fLock);
	fCuts++;
	fWoken.notify_all();
}


void
Clock::SetVirtual(bool isVirtual)
{
	fVirtual = isVirtual;
}


void
Clock::Interrupt()
{
	std::lock_guard<std::mutex> lock(fLock);
	fInterrupted = true;
	fWoken.notify_all();
}

}	// namespace BPrivate
