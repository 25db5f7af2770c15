#include "ScreenGuard.h"

#include "support/MessageLine.h"

#include <thread>

namespace BPrivate {

namespace {

// Runs in the guard process.
void
PutBack(ScreenKeeper& keeper, const std::string& held, const std::string& set)
{
	bool left = false;
	std::string error;
	if (keeper.PutBack(held, set, &left, &error) != B_OK)
		WriteMessageLine("bivisor-guard: the screen could not be put back: " + error);
	else if (left)
		WriteMessageLine("bivisor-guard: the screen was changed after the test began; it is "
			"left as it is");
}

}	// namespace


// The guard keeps a copy of the lock's descriptor: a program that dies during its test
// leaves the screen locked until its guard has put the screen back and ended.
status_t
ScreenGuard::Start(std::unique_ptr<ScreenKeeper> keeper, const std::string& screenName,
	std::string* error, std::string* warning)
{
	if (fLock.Open(screenName, warning) != B_OK)
		*warning = "a second program's test cannot be kept from this one's: " + *warning;
	std::shared_ptr<ScreenKeeper> shared(std::move(keeper));
	return fProcess.Start([shared](const std::string& held, const std::string& set) {
		PutBack(*shared, held, set);
	}, fLock.Descriptor(), error);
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
