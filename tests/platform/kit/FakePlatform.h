// A display server and platform for the kit's tests: it records what windows publish and ask
// for, lets a test post input to a window the way the real server does, and waits for
// conditions with a watchdog instead of sleeping.
#ifndef BIVISOR_TESTS_KIT_FAKE_PLATFORM_H
#define BIVISOR_TESTS_KIT_FAKE_PLATFORM_H

#include "kit/Platform.h"
#include "server/DisplayServer.h"

#include <Message.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BPrivate {

struct OpenedMenu {
	int32 token;
	MenuState menu;
	BPoint where;
};

class FakeServer : public DisplayServer {
public:
	bool IsValid() override { return fValid; }
	status_t GetModeList(std::vector<display_mode>* modes) override;
	status_t GetMode(uint32 workspace, display_mode* mode) override;
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high) override;
	status_t SetMode(uint32 workspace, const display_mode& mode, bool makeDefault) override;
	uint32 CurrentWorkspace() override { return 2; }
	void ActivateWorkspace(uint32) override {}
	uint32 CountWorkspaces() override { return 4; }
	BRect ScreenFrame() override { return BRect(0, 0, 1023, 767); }

	int32 AddWindow(WindowClient* client, const WindowState& state) override;
	void UpdateWindow(int32 token, const WindowState& state) override;
	void RemoveWindow(int32 token) override;
	void ActivateWindow(int32) override {}
	void OpenMenu(int32 token, const MenuState& menu, BPoint where) override;
	void Inject(const InputEvent&) override {}

	// Blocks until the condition holds (checked again after every change the server sees);
	// false when the watchdog ran out first.
	bool WaitFor(const std::function<bool()>& condition);

	// Copies of what the server knows, taken under its lock.
	bool HasWindow(int32 token);
	WindowState StateOf(int32 token);
	std::vector<BRect> FramesOf(int32 token);
	// Every distinct finished frame (contents) the window has published, oldest first.
	std::vector<std::shared_ptr<const Pixmap>> ContentsOf(int32 token);
	// The menus a window asked to open, oldest first; the fake outlives every test, so each
	// test looks at its own window's.
	std::vector<OpenedMenu> OpenedMenus(int32 token);
	// The token of the newest window of a kind ("alert"), -1 when there is none.
	int32 NewestOfKind(const char* kind);

	// Input as the real server posts it: window coordinates.
	void Post(int32 token, BMessage* message);
	void Click(int32 token, BPoint where);
	void Key(int32 token, const char* bytes, int32 modifiers = 0);
	void ChooseMenu(int32 token, const void* menu, int32 index);
	// Clicks the centre of the control labelled `label` in the window.
	bool ClickLabel(int32 token, const char* label);

	bool fValid = true;
	status_t fModeListStatus = B_OK;
	std::vector<display_mode> fModes;

	std::mutex fLock;	// guards everything below, and is what WaitFor waits on

private:
	void _Changed();
	std::condition_variable fChanged;
	uint64 fGeneration = 0;
	int32 fNextToken = 1;
	std::map<int32, WindowClient*> fClients;
	std::map<int32, WindowState> fStates;
	std::map<int32, std::vector<BRect>> fFrames;
	std::map<int32, std::vector<std::shared_ptr<const Pixmap>>> fContents;
	std::vector<int32> fOrder;
	std::vector<OpenedMenu> fOpened;
};

class FakePlatform : public Platform {
public:
	DisplayServer& Server() override { return fServer; }
	void WindowShown() override;
	void ApplicationEnded() override;

	status_t ProvisionalModeBegins(uint32 workspace, const display_mode& mode,
		RestorePoint* wayBack) override;
	void ProvisionalModeSet() override;
	void ProvisionalModeSleeps(bigtime_t duration) override;
	void ProvisionalModeEnded() override;

	int32 Shown();
	int32 Ended();
	// What the kit told of the handlers' provisional mode changes ("begin", "set", "sleep",
	// "end"), oldest first; Clear starts the list again.
	std::vector<std::string> Provisional();
	void ClearProvisional();

	FakeServer fServer;

private:
	void _Told(const char* what);

	std::mutex fLock;
	int32 fShown = 0;
	int32 fEnded = 0;
	std::vector<std::string> fProvisional;
};

// The one fake every test of this binary shares; installing it makes the next BApplication
// use it.
FakePlatform& InstallFakePlatform();

// A view state found by name anywhere in a published tree, or null.
const ViewState* FindViewState(const std::vector<ViewState>& views, const char* name);

}	// namespace BPrivate

#endif
