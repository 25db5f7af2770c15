// The guard of a real card's screen, whose state is more than its mode: while a change is
// provisional the guard process holds the state from before it, handed over by the card as
// text, and puts it back through the card's screen keeper if the program ends first, or if
// the deadline passes before the program has disarmed it; then only while the screen still
// shows what the program set, so a change made by hand since stays. While armed it also
// holds the screen's test lock, which a guard outliving its program keeps until it ends.
//
// Start forks, so it must come before the program makes any thread. The other members may be
// called from any thread.
#ifndef BIVISOR_GUARD_SCREEN_GUARD_H
#define BIVISOR_GUARD_SCREEN_GUARD_H

#include "GuardProcess.h"

#include "card/ScreenKeeper.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace BPrivate {

class ScreenGuard {
public:
	// Names the server of the screen among programs (ScreenServer.h), for its lock.
	typedef std::function<std::string()> ScreenKey;

	// B_ERROR with the reason when the guard cannot start. `screenKey` is called at the
	// first arm, once the program's own connection to the screen is made.
	status_t Start(std::unique_ptr<ScreenKeeper> keeper, ScreenKey screenKey,
		std::string* error);

	bool IsAlive() { return fProcess.IsAlive(); }
	// Calls `ended`, on a thread of its own, once the guard process has gone.
	void Watch(std::function<void()> ended);
	// See GuardProcess: B_OK, B_BUSY (another program tests a mode on the screen) or
	// B_NOT_ALLOWED (the guard does not answer).
	status_t Arm(int64 deadlineMs, const std::string& held);
	// The program must have disarmed the guard by this time (GuardProcess::Now's clock),
	// having set the state `set`.
	void Due(int64 deadlineMs, const std::string& set) { fProcess.Due(deadlineMs, set); }
	void Disarm() { fProcess.Disarm(); }
	GuardProcess::Outcome LateOutcome(int64 waitMs) { return fProcess.LateOutcome(waitMs); }

private:
	GuardProcess fProcess;
	ScreenKey fScreenKey;
	std::once_flag fScreenNamed;
};

}	// namespace BPrivate

#endif
