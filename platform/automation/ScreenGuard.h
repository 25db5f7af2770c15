// The guard of a real X screen (the RandR card): when a change becomes provisional, the
// program captures the screen's layout on a connection of its own and arms the guard process
// with it; if the program then ends before the change stops being provisional, the guard
// connects anew and applies that layout, so the tried mode never outlives the test.
//
// Start forks, so it must come before the program makes any thread. Arm and Disarm may be
// called from any thread.
#ifndef BIVISOR_AUTOMATION_SCREEN_GUARD_H
#define BIVISOR_AUTOMATION_SCREEN_GUARD_H

#include "GuardProcess.h"

#include "card/RandrLayout.h"

#include <mutex>
#include <string>

namespace BPrivate {

class ScreenGuard {
public:
	ScreenGuard() = default;
	~ScreenGuard();
	ScreenGuard(const ScreenGuard&) = delete;
	ScreenGuard& operator=(const ScreenGuard&) = delete;

	// The display as the card names it (empty: $DISPLAY). B_ERROR with the reason when the
	// guard cannot start.
	status_t Start(const std::string& display, std::string* error);

	// Hands the guard the layout on the screen now; nothing when it cannot be read.
	void Arm();
	void Disarm();

private:
	GuardProcess fProcess;
	std::string fDisplay;
	std::mutex fLock;
	xcb_connection_t* fConnection = nullptr;
	xcb_window_t fRoot = 0;
};

// A layout as one line of text and back, for the guard's pipe.
std::string LayoutText(const RandrLayout& layout);
bool ParseLayoutText(const std::string& text, RandrLayout* layout);

}	// namespace BPrivate

#endif
