#include "ScreenGuard.h"

#include "support/MessageLine.h"

#include <thread>

namespace BPrivate {

namespace {

// Runs in the guard process.
GuardProcess::Outcome
PutBack(ScreenKeeper& keeper, const std::string& held, const std::string& set)
{
	bool left = false;
	std::string error;
	if (keeper.PutBack(held, set, &left, &error) != B_OK) {
		WriteMessageLine("bivisor-guard: the screen could not be put back: " + error);
		return GuardProcess::kNotPutBack;
	}
	if (!left)
		return GuardProcess::kPutBack;
	WriteMessageLine("bivisor-guard: the screen was changed after the test began; it is "
		"left as it is");
	return GuardProcess::kLeftAlone;
}

}	// namespace


status_t
ScreenGuard::Start(std::unique_ptr<ScreenKeeper> keeper, ScreenKey screenKey,
	std::string* error)
{
	fScreenKey = std::move(screenKey);
	std::shared_ptr<ScreenKeeper> shared(std::move(keeper));
	return fProcess.Start([shared](const std::string& held, const std::string& set) {
		return PutBack(*shared, held, set);
	}, error);
}


// The key is found in the program, so that the guard's answer waits on nothing but the lock.
status_t
ScreenGuard::Arm(int64 deadlineMs, const std::string& held)
{
	std::call_once(fScreenNamed, [this] { fProcess.SetScreen(fScreenKey()); });
	return fProcess.Arm(deadlineMs, held);
}


// The watcher waits for as long as the process lives, so it is never joined.
void
ScreenGuard::Watch(std::function<void()> ended)
{
	std::thread([this, ended = std::move(ended)] {
		fProcess.WaitForEnd();
		ended();
	}).detach();
}

}	// namespace BPrivate
