// The private side of BLooper: its lock, its queue and its thread, and the few services that
// sibling classes need (an alert releasing its caller's lock, the application locking a window
// that may be deleting itself, waiting for every looper thread to end).
#ifndef BIVISOR_KIT_LOOPER_DATA_H
#define BIVISOR_KIT_LOOPER_DATA_H

#include "card/RestorePoint.h"

#include <Accelerant.h>
#include <Looper.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace BPrivate {

// Asks a looper's own thread to end the loop, without asking QuitRequested first.
enum { kMsgQuitLooper = '_QIT' };

// A recursive lock that outlives its looper: whoever holds a reference can still try it, and
// learns that the looper is gone instead of touching freed memory.
struct LooperLock {
	std::mutex mutex;
	std::condition_variable changed;
	std::thread::id owner;
	int32 count = 0;
	bool dead = false;

	// Blocks until the lock is free or held by the calling thread; false once it is dead.
	bool Acquire();
	// Waits until the looper that owned the lock has been deleted.
	void WaitDead();
};

class LooperData {
public:
	struct Entry {
		BMessage* message;
		BHandler* handler;
	};

	std::shared_ptr<LooperLock> fLock = std::make_shared<LooperLock>();
	std::mutex fQueueLock;
	std::condition_variable fQueued;
	std::deque<Entry> fQueue;
	std::vector<BHandler*> fHandlers;
	BMessage* fCurrent = NULL;
	thread_id fThread = -1;
	bool fRunning = false;
	bool fQuitting = false;
	bool fParked = false;

	static LooperData& Of(const BLooper* looper) { return *looper->fData; }

	// Takes the message over and queues it; the unit of work begins here, or when the
	// looper is unparked.
	void Enqueue(BMessage* message, BHandler* handler);
	// While the looper's thread waits in an alert, what is queued for it cannot be handled
	// before the answer and is no pending work; Park ends the units of the queue, Unpark
	// begins them again, and the thread calls Unpark before it goes on.
	void Park();
	void Unpark();
	bool IsOwnThread(const BLooper* looper) const;

	// Runs the loop on the calling thread until the looper quits; the lock is held on return.
	static void Loop(BLooper* looper);
	// The body of a looper thread: the loop, then the looper's deletion.
	static void ThreadMain(BLooper* looper);

	// The looper whose loop runs on the calling thread, and whether it is inside a handler.
	static BLooper* CurrentLooper();
	static bool InMessage();
	// Inside a handler, tells the platform that the handler sets a workspace's mode, and
	// that the change ends being provisional when the handler returns or waits in an alert;
	// returns the platform's answer (B_OK, or why the set is refused), and the state to put
	// back when the set is the handler's way back (Platform::ProvisionalModeBegins).
	static status_t ModeSetInHandler(uint32 workspace, const display_mode& mode,
		RestorePoint* wayBack);
	// The set that ModeSetInHandler let through has returned.
	static void ModeSetReturned();
	// The handler waits for the user's answer: a mode it set is no longer on trial.
	static void HandlerWaitsForUser();
	// Inside a handler that set a mode, tells the platform how long it now sleeps.
	static void SleepInHandler(bigtime_t duration);

	// Gives up every lock the calling thread holds on the looper (publishing its state as a
	// last unlock does) and returns how many there were; Reacquire takes them all back.
	static int32 ReleaseAll(BLooper* looper);
	static void Reacquire(BLooper* looper, int32 count);

	// Counts looper threads, so that the application can wait until none is left.
	static void ThreadStarted();
	static void ThreadEnded();
	static void WaitForThreads();

	// Deletes what is still queued, ending the work it counted.
	void DropQueue();

private:
	Entry _Next();
	bool _Dispatch(BLooper* looper, const Entry& entry);
	friend class ::BLooper;
};

}	// namespace BPrivate

#endif
