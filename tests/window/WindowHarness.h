// Opens a BivisorWindow on the fake display and looks at it the way the user would: its
// views, menus, marks and frames, and the requests it sends to the screen.
//
// Every test runs its window in a fresh process of its own, so that nothing an earlier window
// left in the kit or on the display can reach it.
#ifndef BIVISOR_TESTS_WINDOW_WINDOW_HARNESS_H
#define BIVISOR_TESTS_WINDOW_WINDOW_HARNESS_H

#include "FakeDisplay.h"

#include <Rect.h>

#include <functional>
#include <string>
#include <vector>

class BView;
class BivisorWindow;
class SyncHandler;

struct ItemSeen {
	std::string label;
	bool marked;
	bool enabled;
	uint32 code;
	bool separator;
};

// Runs `body` in a child process and expects it to end without a failed check. The child's
// clock is virtual, so that the five seconds of a test pass without being waited.
void InFreshProcess(const std::function<void()>& body);

class OpenWindow {
public:
	// Builds the window from what TheDisplay() is set to answer, shows it and lets it handle
	// what its constructor posted.
	OpenWindow();
	~OpenWindow();

	BivisorWindow* Window() const { return fWindow; }

	// Posts a command and waits until it, and whatever it posted, has been handled.
	void Post(uint32 code);
	void Settle();

	std::vector<std::string> MenuBarTitles();
	std::vector<ItemSeen> MenuBarItems(const char* title);
	bool MenuBarMenuEnabled(const char* title);
	std::vector<ItemSeen> FieldItems(const char* field);
	std::string FieldShown(const char* field);
	std::vector<std::string> ChildNames(const char* parent = nullptr);
	BRect ViewFrame(const char* name);
	uint32 ResizingMode(const char* name);
	uint32 ViewFlags(const char* name);
	bool HasView(const char* name);
	int32 RadioValue(const char* name);
	bool RadioEnabled(const char* name);
	BRect Frame();
	// The picture a box of the window shows, by the name its bitmap came from.
	std::string Picture(const char* box);

	// Presses "use" and "Yes" and returns the mode that was set: the pending mode as the
	// window would apply it.
	display_mode AppliedPending();

private:
	bool Sync();

	BivisorWindow* fWindow;
	SyncHandler* fSync;
};

#endif
