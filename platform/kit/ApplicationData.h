// The application's private side: its signature, the platform it started, the registry of
// its windows, and whether it is on its way to quit. Windows enter the registry when they are
// made and leave it when they are deleted, each with its lock, so that a round over the
// windows can lock one that is deleting itself at the same moment and learn that it is gone.
#ifndef BIVISOR_KIT_APPLICATION_DATA_H
#define BIVISOR_KIT_APPLICATION_DATA_H

#include "LooperData.h"

#include <Application.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct BApplication::Data {
	struct Registered {
		BWindow* window;
		std::shared_ptr<BPrivate::LooperLock> lock;
		bool modal;			// an alert, told apart without touching the window
	};

	std::string signature;
	BPrivate::Platform* platform = nullptr;
	mutable std::mutex windowsLock;
	std::vector<Registered> windows;	// newest first, which is front to back
	// Set from the start of a quit round (or the platform's quit request) until a window
	// refuses it: the windows drop the input still queued for them meanwhile.
	std::atomic<bool> quitting{false};

	void Register(BWindow* window, std::shared_ptr<BPrivate::LooperLock> lock, bool modal);
	void Unregister(BWindow* window);
	std::vector<Registered> Snapshot() const;
};

#endif
