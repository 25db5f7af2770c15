// BApplication: the process's one application object. Its loop runs on the thread that calls
// Run (the main thread); a quit request asks every window, front to back, and ends the loop
// when all of them agree. Run returns only once every looper thread has ended, so no window
// thread outlives the application object.
//
// PostMessage, CountWindows and WindowAt may be called from any thread; QuitRequested runs on
// the application's thread and locks each window while it asks it.
#include "ApplicationData.h"

#include "Platform.h"

#include <Window.h>

#include <algorithm>

BApplication* be_app = NULL;


void
BApplication::Data::Register(BWindow* window, std::shared_ptr<BPrivate::LooperLock> lock,
	bool modal)
{
	std::lock_guard<std::mutex> guard(windowsLock);
	windows.insert(windows.begin(), Registered{window, std::move(lock), modal});
}


void
BApplication::Data::Unregister(BWindow* window)
{
	std::lock_guard<std::mutex> guard(windowsLock);
	windows.erase(std::remove_if(windows.begin(), windows.end(),
		[window](const Registered& entry) { return entry.window == window; }), windows.end());
}


std::vector<BApplication::Data::Registered>
BApplication::Data::Snapshot() const
{
	std::lock_guard<std::mutex> guard(windowsLock);
	return windows;
}


BApplication::BApplication(const char* signature)
	:
	BLooper(signature),
	fAppData(new Data)
{
	fAppData->signature = signature != NULL ? signature : "";
	be_app = this;
	fAppData->platform = BPrivate::Platform::Launch(fAppData->signature.c_str());
}


// What was posted to the application after its loop ended (a window's last quit request) is
// dropped before the platform hears of the end, so that nothing looks pending any more.
BApplication::~BApplication()
{
	fData->DropQueue();
	if (fAppData->platform != nullptr)
		fAppData->platform->ApplicationEnded();
	if (be_app == this)
		be_app = NULL;
	delete fAppData;
}


thread_id
BApplication::Run()
{
	_RunLoopHere();
	BPrivate::LooperData::WaitForThreads();
	return Thread();
}


// The application is never deleted by its quit: it lives on the stack of main, which goes on
// once Run has returned.
void
BApplication::Quit()
{
	if (fData->IsOwnThread(this))
		fData->fQuitting = true;
	else
		PostMessage(BPrivate::kMsgQuitLooper);
}


// A window that agrees is quit here, which waits until it is gone. Alerts are newer than the
// window that waits in them, so they are asked first and release that window before it is
// asked in its turn; input queued behind an alert is dropped once the alert is answered,
// rather than start something new (a click on "use" opening another confirmation).
bool
BApplication::QuitRequested()
{
	fAppData->quitting = true;
	bool allAgreed = true;
	for (const Data::Registered& entry : fAppData->Snapshot()) {
		if (!entry.lock->Acquire())
			continue;
		if (entry.window->QuitRequested()) {
			entry.window->Quit();
		} else {
			entry.window->Unlock();
			allAgreed = false;
		}
	}
	if (!allAgreed)
		fAppData->quitting = false;
	return allAgreed;
}


void
BApplication::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}


int32
BApplication::CountWindows() const
{
	return int32(fAppData->Snapshot().size());
}


BWindow*
BApplication::WindowAt(int32 index) const
{
	std::vector<Data::Registered> windows = fAppData->Snapshot();
	if (index < 0 || index >= int32(windows.size()))
		return NULL;
	return windows[index].window;
}
