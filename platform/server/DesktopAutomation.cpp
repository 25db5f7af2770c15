// What the display server offers the automation: snapshots, and waits with deadlines.
#include "Desktop.h"

#include <chrono>

namespace BPrivate {

std::vector<WindowSnapshot>
Desktop::Windows()
{
	std::lock_guard<std::mutex> lock(fLock);
	std::vector<WindowSnapshot> result;
	for (const StackedWindow& window : fWindows.Windows()) {
		result.push_back({window.token, window.state});
		// _UpdateBusy keeps the mark on the stacked window, outside its state, so the copy has to
		// be given it here.
		result.back().state.busy = window.busy;
	}
	return result;
}


std::vector<WorkspaceInfo>
Desktop::WorkspaceModes()
{
	return fWorkspaces.Snapshot();
}


std::optional<OpenMenu>
Desktop::Menu()
{
	std::lock_guard<std::mutex> lock(fLock);
	return fMenu;
}


uint64
Desktop::MenuGeneration()
{
	std::lock_guard<std::mutex> lock(fLock);
	return fMenuGeneration;
}


bool
Desktop::WaitForMenu(uint64 openedAfter, bigtime_t timeout)
{
	// With openedAfter 4, a menu of generation 4 that is still open does not end the wait, but one
	// of generation 5 does, provided it is still open when the condition is tested.
	return _WaitFor(timeout, [&] { return fMenu && fMenu->generation > openedAfter; });
}


bool
Desktop::WaitForAlert(bigtime_t timeout)
{
	return _WaitFor(timeout, [this] { return fWindows.FrontmostAlert() != nullptr; });
}


bool
Desktop::WaitForWindowGone(int32 token, bigtime_t timeout)
{
	return _WaitFor(timeout, [this, token] { return fWindows.Find(token) == nullptr; });
}


bool
Desktop::WaitInputHandled(bigtime_t timeout)
{
	return _WaitFor(timeout, [this] { return fEvents.empty(); });
}


void
Desktop::CancelWaits()
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		// Set under the lock, so that a waiter between its test and its sleep cannot miss the
		// wake-up.
		fWaitsCancelled = true;
	}
	fStateChanged.notify_all();
}


bool
Desktop::_WaitFor(bigtime_t timeout, const std::function<bool()>& condition)
{
	std::unique_lock<std::mutex> lock(fLock);
	// The condition runs with fLock held, so it must read the members directly: calling Menu() or
	// Windows() would lock again. A zero timeout still tests it.
	bool met = fStateChanged.wait_for(lock, std::chrono::microseconds(timeout),
		[&] { return fWaitsCancelled || condition(); });
	// Cancellation wins even when the condition holds too.
	return met && !fWaitsCancelled;
}

}	// namespace BPrivate
