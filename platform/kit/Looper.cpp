// BLooper: a queue, a recursive lock and (once Run is called) a thread that handles the queue
// in order, each message with the looper locked.
//
// PostMessage, Lock and Unlock may be called from any thread; DispatchMessage and the handlers
// run only on the looper's thread. A new looper is locked by the thread that made it until Run
// (or the loop run in place) takes that lock over. Quit on the looper's own thread returns to
// its caller and the looper is deleted once the current handler has returned: a departure from
// the platform, whose Quit never returns there, made so that no thread is torn down mid-stack.
#include "LooperData.h"

#include "Platform.h"
#include "support/Activity.h"

#include <AppDefs.h>
#include <Message.h>

#include <algorithm>
#include <atomic>

#include <sys/prctl.h>

namespace BPrivate {

namespace {

thread_local BLooper* sCurrentLooper = NULL;
thread_local bool sInMessage = false;
thread_local bool sModeSetInMessage = false;
std::atomic<thread_id> sNextThread{1};

// Looper threads may still be ending while the process runs its exit handlers, so the count
// they update is made once and never destroyed.
struct ThreadCount {
	std::mutex lock;
	std::condition_variable ended;
	int32 running = 0;
};

ThreadCount&
Threads()
{
	static ThreadCount* sThreadCount = new ThreadCount;
	return *sThreadCount;
}

}	// namespace


bool
LooperLock::Acquire()
{
	std::unique_lock<std::mutex> guard(mutex);
	std::thread::id self = std::this_thread::get_id();
	changed.wait(guard, [&] { return dead || count == 0 || owner == self; });
	if (dead)
		return false;
	owner = self;
	count++;
	return true;
}


void
LooperLock::WaitDead()
{
	std::unique_lock<std::mutex> guard(mutex);
	changed.wait(guard, [this] { return dead; });
}


void
LooperData::Enqueue(BMessage* message, BHandler* handler)
{
	std::lock_guard<std::mutex> guard(fQueueLock);
	if (!fParked)
		Activity::Default().Begin();
	fQueue.push_back(Entry{message, handler});
	fQueued.notify_one();
}


void
LooperData::Park()
{
	std::lock_guard<std::mutex> guard(fQueueLock);
	fParked = true;
	for (size_t left = fQueue.size(); left > 0; left--)
		Activity::Default().End();
}


void
LooperData::Unpark()
{
	std::lock_guard<std::mutex> guard(fQueueLock);
	fParked = false;
	for (size_t left = fQueue.size(); left > 0; left--)
		Activity::Default().Begin();
}


bool
LooperData::IsOwnThread(const BLooper* looper) const
{
	return sCurrentLooper == looper;
}


LooperData::Entry
LooperData::_Next()
{
	std::unique_lock<std::mutex> guard(fQueueLock);
	fQueued.wait(guard, [this] { return !fQueue.empty(); });
	Entry entry = fQueue.front();
	fQueue.pop_front();
	return entry;
}


// A message for a handler that has left the looper since it was posted (a view removed or
// deleted meanwhile) is dropped rather than delivered to a stranger.
bool
LooperData::_Dispatch(BLooper* looper, const Entry& entry)
{
	looper->Lock();
	fCurrent = entry.message;
	sInMessage = true;
	BHandler* handler = entry.handler != NULL ? entry.handler : looper;
	bool known = handler == looper
		|| std::find(fHandlers.begin(), fHandlers.end(), handler) != fHandlers.end();
	if (entry.message->what == kMsgQuitLooper)
		looper->Quit();
	else if (known)
		looper->DispatchMessage(entry.message, handler);
	sInMessage = false;
	HandlerWaitsForUser();
	fCurrent = NULL;
	delete entry.message;
	return !fQuitting;
}


void
LooperData::DropQueue()
{
	std::deque<Entry> left;
	bool counted;
	{
		std::lock_guard<std::mutex> guard(fQueueLock);
		left.swap(fQueue);
		counted = !fParked;
	}
	for (const Entry& entry : left) {
		delete entry.message;
		if (counted)
			Activity::Default().End();
	}
}


void
LooperData::Loop(BLooper* looper)
{
	// Handlers pause with snooze for steps of a millisecond (the widening takes 139 of them);
	// Linux lets a sleep run late by the thread's timer slack, 50 µs by default, which would
	// stretch such steps by five percent. The least slack it allows keeps them on time.
	prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
	LooperData& data = *looper->fData;
	BLooper* previous = sCurrentLooper;
	sCurrentLooper = looper;
	while (data._Dispatch(looper, data._Next())) {
		looper->Unlock();
		Activity::Default().End();
	}
	sCurrentLooper = previous;
}


// The unit of the message that ended the loop is ended only after the deletion, so that
// nobody waiting for quiet sees the window gone from the queues but still on screen.
void
LooperData::ThreadMain(BLooper* looper)
{
	Loop(looper);
	delete looper;
	Activity::Default().End();
	ThreadEnded();
}


BLooper*
LooperData::CurrentLooper()
{
	return sCurrentLooper;
}


bool
LooperData::InMessage()
{
	return sInMessage;
}


status_t
LooperData::ModeSetInHandler(uint32 workspace, const display_mode& mode,
	RestorePoint* wayBack)
{
	Platform* platform = Platform::Current();
	if (!sInMessage || platform == nullptr)
		return B_OK;
	sModeSetInMessage = true;
	return platform->ProvisionalModeBegins(workspace, mode, wayBack);
}


void
LooperData::ModeSetReturned()
{
	Platform* platform = Platform::Current();
	if (sModeSetInMessage && platform != nullptr)
		platform->ProvisionalModeSet();
}


void
LooperData::HandlerWaitsForUser()
{
	if (!sModeSetInMessage)
		return;
	sModeSetInMessage = false;
	Platform::Current()->ProvisionalModeEnded();
}


void
LooperData::SleepInHandler(bigtime_t duration)
{
	Platform* platform = Platform::Current();
	if (sModeSetInMessage && platform != nullptr)
		platform->ProvisionalModeSleeps(duration);
}


int32
LooperData::ReleaseAll(BLooper* looper)
{
	LooperLock& lock = *looper->fData->fLock;
	int32 count = 0;
	{
		std::lock_guard<std::mutex> guard(lock.mutex);
		if (lock.owner != std::this_thread::get_id() || lock.count == 0)
			return 0;
		count = lock.count;
		lock.count = 1;
	}
	looper->Unlock();
	return count;
}


void
LooperData::Reacquire(BLooper* looper, int32 count)
{
	if (count == 0 || !looper->Lock())
		return;
	LooperLock& lock = *looper->fData->fLock;
	std::lock_guard<std::mutex> guard(lock.mutex);
	lock.count = count;
}


void
LooperData::ThreadStarted()
{
	std::lock_guard<std::mutex> guard(Threads().lock);
	Threads().running++;
}


void
LooperData::ThreadEnded()
{
	std::lock_guard<std::mutex> guard(Threads().lock);
	if (--Threads().running == 0)
		Threads().ended.notify_all();
}


void
LooperData::WaitForThreads()
{
	std::unique_lock<std::mutex> guard(Threads().lock);
	Threads().ended.wait(guard, [] { return Threads().running == 0; });
}

}	// namespace BPrivate


using BPrivate::LooperData;
using BPrivate::LooperLock;


BLooper::BLooper(const char* name)
	:
	BHandler(name),
	fData(new LooperData)
{
	fLooper = this;
	Lock();
}


BLooper::~BLooper()
{
	fData->DropQueue();
	for (BHandler* handler : fData->fHandlers)
		handler->fLooper = NULL;
	LooperLock& lock = *fData->fLock;
	{
		std::lock_guard<std::mutex> guard(lock.mutex);
		lock.dead = true;
		lock.count = 0;
		lock.owner = std::thread::id();
		lock.changed.notify_all();
	}
	delete fData;
}


status_t
BLooper::PostMessage(uint32 command)
{
	fData->Enqueue(new BMessage(command), NULL);
	return B_OK;
}


status_t
BLooper::PostMessage(BMessage* message)
{
	return PostMessage(message, NULL);
}


status_t
BLooper::PostMessage(BMessage* message, BHandler* handler)
{
	if (message == NULL)
		return B_BAD_VALUE;
	if (handler != NULL && handler->Looper() != this)
		return B_MISMATCHED_VALUES;
	fData->Enqueue(new BMessage(*message), handler);
	return B_OK;
}


void
BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler == this && message->what == B_QUIT_REQUESTED) {
		if (QuitRequested())
			Quit();
		return;
	}
	handler->MessageReceived(message);
}


void
BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}


thread_id
BLooper::Run()
{
	if (fData->fRunning)
		return fData->fThread;
	thread_id thread = BPrivate::sNextThread++;
	fData->fRunning = true;
	fData->fThread = thread;
	if (IsLocked())
		Unlock();
	LooperData::ThreadStarted();
	std::thread(&LooperData::ThreadMain, this).detach();
	return thread;
}


// From another thread the quit travels through the queue, so that it waits for the handler
// being run; the caller's locks are given up meanwhile, or the looper could never get there.
void
BLooper::Quit()
{
	if (!fData->fRunning) {
		delete this;
		return;
	}
	if (fData->IsOwnThread(this)) {
		fData->fQuitting = true;
		return;
	}
	std::shared_ptr<LooperLock> lock = fData->fLock;
	PostMessage(BPrivate::kMsgQuitLooper);
	LooperData::ReleaseAll(this);
	lock->WaitDead();
}


bool
BLooper::QuitRequested()
{
	return true;
}


bool
BLooper::Lock()
{
	return fData->fLock->Acquire();
}


void
BLooper::Unlock()
{
	LooperLock& lock = *fData->fLock;
	{
		std::lock_guard<std::mutex> guard(lock.mutex);
		if (lock.owner != std::this_thread::get_id() || lock.count == 0)
			return;
		if (lock.count > 1) {
			lock.count--;
			return;
		}
	}
	_WillUnlock();
	std::lock_guard<std::mutex> guard(lock.mutex);
	if (--lock.count == 0) {
		lock.owner = std::thread::id();
		lock.changed.notify_all();
	}
}


bool
BLooper::IsLocked() const
{
	LooperLock& lock = *fData->fLock;
	std::lock_guard<std::mutex> guard(lock.mutex);
	return lock.count > 0 && lock.owner == std::this_thread::get_id();
}


int32
BLooper::CountLocks() const
{
	LooperLock& lock = *fData->fLock;
	std::lock_guard<std::mutex> guard(lock.mutex);
	return lock.count;
}


thread_id
BLooper::Thread() const
{
	return fData->fThread;
}


void
BLooper::AddHandler(BHandler* handler)
{
	if (handler == NULL || handler == this)
		return;
	std::vector<BHandler*>& handlers = fData->fHandlers;
	if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
		handlers.push_back(handler);
	handler->fLooper = this;
}


bool
BLooper::RemoveHandler(BHandler* handler)
{
	std::vector<BHandler*>& handlers = fData->fHandlers;
	auto found = std::find(handlers.begin(), handlers.end(), handler);
	if (found == handlers.end())
		return false;
	handlers.erase(found);
	handler->fLooper = NULL;
	return true;
}


void
BLooper::_RunLoopHere()
{
	fData->fRunning = true;
	fData->fThread = BPrivate::sNextThread++;
	if (IsLocked())
		Unlock();
	LooperData::Loop(this);
	fData->fQuitting = false;
	Unlock();
	BPrivate::Activity::Default().End();
}


void
BLooper::_WillUnlock()
{
}
