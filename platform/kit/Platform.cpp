// The platform pointer is written by the BApplication constructor on the main thread before
// any window exists, and only read afterwards, from any thread.
#include "Platform.h"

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

}	// namespace BPrivate
