// A thread-safe record of handled message codes that a test can wait on with a watchdog.
#ifndef BIVISOR_TESTS_KIT_MESSAGE_LOG_H
#define BIVISOR_TESTS_KIT_MESSAGE_LOG_H

#include <SupportDefs.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class MessageLog {
public:
	void Add(uint32 code)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fCodes.push_back(code);
		fChanged.notify_all();
	}

	// True once `code` has been recorded `times` times; false when ten seconds passed first.
	bool WaitFor(uint32 code, size_t times = 1)
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard, std::chrono::seconds(10), [&] {
			return size_t(std::count(fCodes.begin(), fCodes.end(), code)) >= times;
		});
	}

	bool WaitForCount(size_t count)
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard, std::chrono::seconds(10),
			[&] { return fCodes.size() >= count; });
	}

	std::vector<uint32> Codes()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fCodes;
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<uint32> fCodes;
};

// A gate a handler waits at until the test opens it.
class Gate {
public:
	void Open()
	{
		std::lock_guard<std::mutex> guard(fLock);
		fOpen = true;
		fChanged.notify_all();
	}

	bool Wait()
	{
		std::unique_lock<std::mutex> guard(fLock);
		return fChanged.wait_for(guard, std::chrono::seconds(10), [&] { return fOpen; });
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	bool fOpen = false;
};

#endif
