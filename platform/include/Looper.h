// A looper runs a thread that takes messages from its queue, one at a time, in the order they
// were posted, and hands each to its handler with the looper locked.
//
// PostMessage may be called from any thread. Lock is recursive for the thread that holds it and
// blocks other threads until the holder has unlocked as often as it locked.
#ifndef _LOOPER_H
#define _LOOPER_H

#include <Handler.h>
#include <SupportDefs.h>

class BMessage;

namespace BPrivate {
class LooperData;
}

class BLooper : public BHandler {
public:
	explicit BLooper(const char* name = NULL);
	virtual ~BLooper();

	// Queues a copy of the message (or a new message with the code) for this looper.
	status_t PostMessage(uint32 command);
	status_t PostMessage(BMessage* message);
	status_t PostMessage(BMessage* message, BHandler* handler);

	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);

	// Starts the looper's thread; the looper is locked by the caller on entry and unlocked here.
	virtual thread_id Run();
	// Ends the loop and deletes the looper. Called from the looper's thread it does not return.
	virtual void Quit();
	virtual bool QuitRequested();

	bool Lock();
	void Unlock();
	bool IsLocked() const;
	int32 CountLocks() const;

	thread_id Thread() const;

	void AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);

protected:
	// Runs the loop on the calling thread instead of a new one (the application's main thread).
	void _RunLoopHere();
	// Called with the looper locked, just before the lock is given up by its last Unlock.
	virtual void _WillUnlock();

private:
	friend class BPrivate::LooperData;
	friend class BApplication;
	friend class BWindow;
	friend class BAlert;

	BPrivate::LooperData* fData;
};

#endif
