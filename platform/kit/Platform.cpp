// The platform pointer is written by the BApplication constructor on the main thread before
// any window exists, and only read afterwards, from any thread.
#include "Platform.h"

#include "ApplicationData.h"

#include <AppDefs.h>
#include <Window.h>

#include <atomic>

namespace BPrivate {

namespace {

Platform* (*sStarter)(const char* signature) = nullptr;
Platform* (*sFactory)(const char* signature) = nullptr;
std::atomic<Platform*> sCurrent{nullptr};

}	// namespace


void
Platform::SetStarter(Platform* (*starter)(const char* signature))
{
	sStarter = starter;
}


void
Platform::SetFactory(Platform* (*factory)(const char* signature))
{
	sFactory = factory;
}


Platform*
Platform::Current()
{
	return sCurrent.load();
}


Platform*
Platform::Launch(const char* signature)
{
	if (sFactory != nullptr)
		sCurrent = sFactory(signature);
	else if (sCurrent.load() == nullptr && sStarter != nullptr)
		sCurrent = sStarter(signature);
	return sCurrent.load();
}


// The alerts are told apart by the registry, and only theirs are locked: an alert's thread
// holds its lock only while it handles a message.
void
Platform::RequestApplicationQuit()
{
	if (be_app == NULL)
		return;
	be_app->fAppData->quitting = true;
	for (const BApplication::Data::Registered& entry : be_app->fAppData->Snapshot()) {
		if (!entry.modal || !entry.lock->Acquire())
			continue;
		entry.window->PostMessage(B_QUIT_REQUESTED);
		entry.window->Unlock();
	}
	be_app->PostMessage(B_QUIT_REQUESTED);
}


bool
Platform::ApplicationQuitting()
{
	return be_app != NULL && be_app->fAppData->quitting;
}

}	// namespace BPrivate
