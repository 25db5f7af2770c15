// The stand-in's display server: the four workspaces and their modes, the windows and their
// stacking, the open menu, input routing and the presentation, on a thread of its own.
//
// Every member may be called from any thread; all state sits behind one lock. The server's
// thread sleeps in the presenter until it is woken (an injected event, a change to what is on
// screen), host input arrives, the monitors' note of a new mode is due to go or a window that
// has left its input waiting is due to count as busy (DesktopBusy.cpp), then routes
// the queued events in order and, only when something visible changed, presents the picture
// again. It copies what it needs under the lock and draws without it. The picture leaves by
// one of two roads, chosen by the presentation the server is built with: one screen composed
// of every head for a ScreenPresenter, or the windows one by one for a WindowHost.
// Input injected from outside counts as pending work (Activity) from Inject until it has
// been routed.
//
// For the automation it also offers snapshots of the windows and of the open menu's layout,
// and waits with deadlines for a menu to open, an alert to be on screen and the input queue
// to drain.
//
// Departure from the real platform: every window shows on every workspace.
#ifndef BIVISOR_SERVER_DESKTOP_H
#define BIVISOR_SERVER_DESKTOP_H

#include "DisplayServer.h"
#include "InputRouter.h"
#include "OpenMenu.h"
#include "ScreenComposer.h"
#include "WindowStack.h"
#include "Workspaces.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace BPrivate {

struct WindowSnapshot {
	int32 token;
	WindowState state;
};

class Desktop : public DisplayServer {
public:
	// `quitApplication` asks the application to quit (the host closed the presentation).
	Desktop(Card& card, StoredDefaults& defaults, Trace& trace,
		ScreenPresenter& presenter, std::function<void()> quitApplication);
	Desktop(Card& card, StoredDefaults& defaults, Trace& trace,
		WindowHost& host, std::function<void()> quitApplication);
	~Desktop() override;

	bool IsValid() override;
	status_t GetModeList(std::vector<display_mode>* modes) override;
	status_t GetMode(uint32 workspace, display_mode* mode) override;
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high) override;
	status_t SetMode(uint32 workspace, const display_mode& mode, bool makeDefault) override;
	status_t RestoreMode(uint32 workspace, const display_mode& mode, bool makeDefault,
		const RestorePoint& point) override;
	std::string TakeMovedOutputs() override;
	uint32 CurrentWorkspace() override;
	void ActivateWorkspace(uint32 workspace) override;
	uint32 CountWorkspaces() override;
	BRect ScreenFrame() override;
	BRect HeadFrameHolding(BRect frame) override;

	int32 AddWindow(WindowClient* client, const WindowState& state) override;
	void UpdateWindow(int32 token, const WindowState& state) override;
	void RemoveWindow(int32 token) override;
	void ActivateWindow(int32 token) override;

	void OpenMenu(int32 token, const MenuState& menu, BPoint where) override;

	void Inject(const InputEvent& event) override;

	// For the automation.
	std::vector<WindowSnapshot> Windows();
	std::vector<WorkspaceInfo> WorkspaceModes();
	std::optional<BPrivate::OpenMenu> Menu();
	// The screen as it would be presented now, composed on the calling thread; for a
	// presentation that hosts each window by itself, the smallest rectangle holding the
	// visible windows and the open menu, which are drawn on the desktop colour as the host
	// shows them (without the platform's decoration).
	PresentedScreen Screenshot();
	// Counts the menus opened so far; a wait for a menu compares with it.
	uint64 MenuGeneration();
	// Each returns false when the timeout (microseconds) ran out first, or the waits were
	// cancelled.
	bool WaitForMenu(uint64 openedAfter, bigtime_t timeout);
	bool WaitForAlert(bigtime_t timeout);
	// Until the window with this token has left the server.
	bool WaitForWindowGone(int32 token, bigtime_t timeout);
	bool WaitInputHandled(bigtime_t timeout);
	// Makes every wait above return false, now and from now on: the application has ended.
	void CancelWaits();

private:
	// How long the monitors show their note after a mode change.
	static constexpr std::chrono::milliseconds kNoteDuration{2000};
	// How long input may wait for a window's thread before the window counts as busy.
	static constexpr std::chrono::milliseconds kBusyAfter{1000};

	// The way out of the server for each kind of presentation (DesktopRoads.h).
	class Road;
	class ScreenRoad;
	class HostRoad;

	Desktop(Card& card, StoredDefaults& defaults, Trace& trace, Presenter& presenter,
		std::function<void()> quitApplication);
	void _Start(std::unique_ptr<Road> road);
	void _Loop();
	void _RouteQueued(std::unique_lock<std::mutex>& lock);
	void _ExpireNote();
	PresentDeadline _NoteDeadline() const;
	// Marks the windows busy or not as their input waits and tells the presentation where
	// they are when that changed (DesktopBusy.cpp); returns when the next one would become
	// busy. Entered and left with the lock held.
	PresentDeadline _UpdateBusy(std::unique_lock<std::mutex>& lock);
	std::vector<BusyWindow> _BusyWindows() const;
	void _Queue(const InputEvent& event);
	void _Changed();
	void _ModeShown();
	// Makes a set of the workspace's mode and shows its outcome.
	status_t _SetShown(uint32 workspace, const std::function<status_t()>& set);
	void _ScreenChanged(const display_mode& mode);
	bool _WaitFor(bigtime_t timeout, const std::function<bool()>& condition);

	std::mutex fLock;
	std::condition_variable fStateChanged;
	Card& fCard;
	Workspaces fWorkspaces;
	Presenter& fPresenter;
	std::unique_ptr<Road> fRoad;
	Trace& fTrace;
	std::function<void()> fQuitApplication;
	WindowStack fWindows;
	std::optional<BPrivate::OpenMenu> fMenu;
	InputRouter fRouter;
	std::deque<InputEvent> fEvents;
	bool fDamaged = true;
	std::vector<BusyWindow> fBusyShown;		// as the presentation was last told
	// Until when the monitors show the note of the mode last set; the past when they do not.
	PresentDeadline fNoteUntil = PresentDeadline::min();
	bool fQuitting = false;
	bool fWaitsCancelled = false;
	uint64 fMenuGeneration = 0;
	std::thread fThread;
};

}	// namespace BPrivate

#endif
