#include "ProvisionalMode.h"

namespace BPrivate {

void
ProvisionalMode::Begin(const Previous& previous)
{
	std::lock_guard<std::mutex> lock(fLock);
	fPrevious = previous;
}


void
ProvisionalMode::SetDue(int64 dueMs)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fPrevious)
		fPrevious->dueMs = dueMs;
}


void
ProvisionalMode::SetShown(const std::string& set)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (fPrevious)
		fPrevious->set = set;
}


void
ProvisionalMode::End()
{
	std::lock_guard<std::mutex> lock(fLock);
	fPrevious.reset();
}


std::optional<ProvisionalMode::Previous>
ProvisionalMode::Current() const
{
	std::lock_guard<std::mutex> lock(fLock);
	return fPrevious;
}

}	// namespace BPrivate
