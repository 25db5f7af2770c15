// The guard of a screen whose state is more than its mode (the RandR card): while a change is
// provisional the guard process holds the state from before it, handed over by the card as
// text, and puts it back through the card's screen keeper if the program ends first, or if
// the deadline of a tried mode passes before the program has disarmed it; then only while
// the screen still shows what the program set, so a change made by hand since stays. It
// also holds the screen's test lock, which a guard outliving its program keeps until it ends.
//
// Start forks, so it must come before the program makes any thread. The other members may be
// called from any thread.
#ifndef BIVISOR_GUARD_SCREEN_GUARD_H
#define BIVISOR_GUARD_SCREEN_GUARD_H

#include "GuardProcess.h"
#include "ScreenLock.h"

#include "card/ScreenKeeper.h"

#include <functional>
#include <memory>
#include <string>

namespace BPrivate {

class ScreenGuard {
public:
	// B_ERROR with the reason when the guard cannot start. `screenName` names the screen
	// among programs (its display); a lock that cannot be made is a warning, not an error.
	status_t Start(std::unique_ptr<ScreenKeeper> keeper, const std::string& screenName,
		std::string* error, std::string* warning);

	bool IsAlive() { return fProcess.IsAlive(); }
	// Calls `ended`, on a thread of its own, once the guard process has gone.
	void Watch(std::function<void()> ended);
	void Arm(const std::string& held) { fProcess.Arm(held); }
	// The program must have disarmed the guard by this time (GuardProcess::Now's clock),
	// having set the state `set`.
	void Due(int64 deadlineMs, const std::string& set) { fProcess.Due(deadlineMs, set); }
	void Disarm() { fProcess.Disarm(); }

	// One test at a time on the screen, among all programs: false when another holds it.
	bool TryLock() { return fLock.TryLock(); }
	void Unlock() { fLock.Unlock(); }

private:
	ScreenLock fLock;
	GuardProcess fProcess;
};

}	// namespace BPrivate

#endif
