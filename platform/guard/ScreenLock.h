// One test at a time on a screen that several programs can drive: an flock on a file named
// after the screen, in $XDG_RUNTIME_DIR (else /tmp), taken without waiting when a handler
// first sets a mode and given up when it returns. A lock another program holds is a refusal,
// not a wait: a window that waited would try its mode on a screen that another test is about
// to put back.
//
// The same kind of lock, for another use of the screen, keeps the session's follower of the
// monitors to one for each screen.
//
// Open, TryLock and Unlock are called from one thread at a time. Without a file (Open
// failed) every TryLock succeeds.
#ifndef BIVISOR_GUARD_SCREEN_LOCK_H
#define BIVISOR_GUARD_SCREEN_LOCK_H

#include <SupportDefs.h>

#include <string>

namespace BPrivate {

class ScreenLock {
public:
	ScreenLock() = default;
	~ScreenLock();
	ScreenLock(const ScreenLock&) = delete;
	ScreenLock& operator=(const ScreenLock&) = delete;

	static constexpr const char* kTestUse = "test";
	static constexpr const char* kFollowUse = "follow";

	// B_ERROR with the reason when the file cannot be opened.
	status_t Open(const std::string& screenName, std::string* error,
		const char* use = kTestUse);
	int Descriptor() const { return fFile; }
	bool TryLock();
	void Unlock();

	// The file's path for a screen name: ":0", "unix:0" and ":0.1" are one screen.
	static std::string PathFor(const std::string& screenName, const char* runtimeFolder,
		const char* use = kTestUse);

private:
	int fFile = -1;
	bool fLocked = false;
};

}	// namespace BPrivate

#endif
