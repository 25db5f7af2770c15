// Busy windows. A window counts as busy once input has waited kBusyAfter for its thread while
// the thread finished no message (a handler that sleeps, like the five seconds of a test):
// the desktop shows its busy pointer over it, as desktops do over a window that does not
// answer, and the trace gets a `busy` record each time that changes. The input stays queued
// and is handled afterwards, in order, as the platform queues it.
#include "Desktop.h"

#include "support/Trace.h"

#include <algorithm>

namespace BPrivate {

namespace {

bool
SameWindows(const std::vector<BusyWindow>& a, const std::vector<BusyWindow>& b)
{
	return std::equal(a.begin(), a.end(), b.begin(), b.end(),
		[](const BusyWindow& x, const BusyWindow& y) {
			return x.token == y.token && x.frame == y.frame;
		});
}

}	// namespace


PresentDeadline
Desktop::_UpdateBusy(std::unique_lock<std::mutex>& lock)
{
	PresentDeadline now = std::chrono::steady_clock::now();
	PresentDeadline next = kNoDeadline;
	std::vector<int32> tokens;
	for (const StackedWindow& window : fWindows.Windows())
		tokens.push_back(window.token);
	for (int32 token : tokens) {
		StackedWindow* window = fWindows.Find(token);
		const std::optional<PresentDeadline>& since = window->inputWaitingSince;
		bool busy = window->state.visible && since && now - *since >= kBusyAfter;
		if (window->state.visible && since && !busy)
			next = std::min(next, *since + kBusyAfter);
		if (busy == window->busy)
			continue;
		window->busy = busy;
		fTrace.Write("busy", {{"busy", busy}, {"window", window->state.title}});
	}
	std::vector<BusyWindow> shown = _BusyWindows();
	if (!SameWindows(shown, fBusyShown)) {
		fBusyShown = shown;
		lock.unlock();
		fPresenter.ShowBusy(shown);
		lock.lock();
	}
	return next;
}


std::vector<BusyWindow>
Desktop::_BusyWindows() const
{
	std::vector<BusyWindow> busy;
	for (const StackedWindow& window : fWindows.Windows()) {
		if (window.busy)
			busy.push_back({window.token, window.state.frame});
	}
	return busy;
}

}	// namespace BPrivate
