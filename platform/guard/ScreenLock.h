// A screen's lock among the programs that drive it: a name in the abstract socket
// namespace, made from what the lock is for and the key of the server that shows the screen
// (ScreenServer.h), bound while held. The kernel arbitrates: one bind of a name wins, and the
// name goes with its socket, which the end of the process that bound it closes, whatever
// ended it. No file is involved, so neither the environment of the programs
// ($XDG_RUNTIME_DIR, how they spell the display) nor what is found in a folder can make two
// of them take two locks for one screen.
//
// The test lock allows one test at a time on the screen: a guard process takes it while it
// holds a way back, so that a program killed during its test leaves the screen locked until
// its guard has put the screen back. The follow lock keeps the session's follower of the
// monitors to one for each screen. A lock another program holds is a refusal, not a wait: a
// window that waited would try its mode on a screen that another test is about to put back.
//
// One thread at a time.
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

	// B_OK once the lock for `use` of the screen whose server is `serverKey` is held (held
	// already counts), B_BUSY while another process holds it, B_ERROR with the reason when
	// no socket can be made.
	status_t Take(const char* use, const std::string& serverKey, std::string* error);
	void Release();

private:
	int fSocket = -1;
};

}	// namespace BPrivate

#endif
