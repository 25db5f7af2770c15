#include "ProvisionalMode.h"

namespace BPrivate {

bool
ProvisionalMode::Begin(uint32 workspace, const display_mode& previous)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fActive)
		return false;
	fActive = true;
	fWorkspace = workspace;
	fPrevious = previous;
	return true;
}


void
ProvisionalMode::End()
{
	std::lock_guard<std::mutex> lock(fLock);
	fActive = false;
}


bool
ProvisionalMode::Previous(uint32* workspace, display_mode* previous) const
{
	std::lock_guard<std::mutex> lock(fLock);
	if (!fActive)
		return false;
	*workspace = fWorkspace;
	*previous = fPrevious;
	return true;
}

}	// namespace BPrivate
