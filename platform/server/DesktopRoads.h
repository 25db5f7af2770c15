// The two roads by which the display server's picture leaves it. A ScreenRoad composes one
// screen of every head and hands it to a ScreenPresenter (DesktopCompose.cpp); a HostRoad
// hands the windows and the open menu one by one to a WindowHost, whose own desktop places
// them (DesktopHosting.cpp).
//
// A road belongs to its server and reaches into the server's state. Present and Lost are
// called only on the server's thread; FrameChanged, WindowRemoved and KeepReachable with
// the server's lock held; the others from any thread without it.
#ifndef BIVISOR_SERVER_DESKTOP_ROADS_H
#define BIVISOR_SERVER_DESKTOP_ROADS_H

#include "Desktop.h"
#include "FrameComposer.h"

#include <map>

namespace BPrivate {

class Desktop::Road {
public:
	explicit Road(Desktop& desktop) : fDesktop(desktop) {}
	virtual ~Road() = default;

	// The part of the screen that a window of this frame is placed on.
	virtual BRect HeadFrameHolding(BRect frame) = 0;
	// The part of the screen that a menu opened at this point is kept within.
	virtual BRect MenuScreen(BPoint where) = 0;
	// A window took a new frame; it is shown on screen in this state.
	virtual void FrameChanged(int32 /*token*/, const WindowState& /*state*/) {}
	virtual void WindowRemoved(int32 /*token*/) {}
	// The heads show this new mode: moves back into reach the windows that it left off the
	// heads, and returns their tokens.
	virtual std::vector<int32> KeepReachable(const display_mode& mode) = 0;
	// Presents the picture as it is now. Entered and left with the lock held; it gives the
	// lock up while it draws and presents.
	virtual void Present(std::unique_lock<std::mutex>& lock) = 0;
	// Whether the host lost what was presented, so that it has to be presented again; asked
	// after each Wait.
	virtual bool Lost() = 0;
	virtual PresentedScreen Screenshot() = 0;
	// Whether a window shown before its first drawing is presented: a host of windows makes
	// its window then, a composed screen shows nothing of it until it has drawn.
	virtual bool PresentsUndrawn() const { return false; }
	// Returns once windows can be shown; any thread, without the lock.
	virtual void AwaitOpening() {}

protected:
	Desktop& fDesktop;
};


class Desktop::ScreenRoad : public Road {
public:
	ScreenRoad(Desktop& desktop, ScreenPresenter& presenter)
		: Road(desktop), fPresenter(presenter) {}

	BRect HeadFrameHolding(BRect frame) override;
	BRect MenuScreen(BPoint where) override;
	std::vector<int32> KeepReachable(const display_mode& mode) override;
	void Present(std::unique_lock<std::mutex>& lock) override;
	bool Lost() override { return fPresenter.ScreenLost(); }
	PresentedScreen Screenshot() override;

private:
	// Called with the lock held.
	Scene _Scene();

	ScreenPresenter& fPresenter;
	FrameComposer fComposer;	// the server's thread's alone
};


class Desktop::HostRoad : public Road {
public:
	HostRoad(Desktop& desktop, WindowHost& host) : Road(desktop), fHost(host) {}

	BRect HeadFrameHolding(BRect frame) override;
	BRect MenuScreen(BPoint where) override;
	void FrameChanged(int32 token, const WindowState& state) override;
	void WindowRemoved(int32 token) override { fSteps.erase(token); }
	// The host's own desktop keeps the windows in reach.
	std::vector<int32> KeepReachable(const display_mode&) override { return {}; }
	void Present(std::unique_lock<std::mutex>& lock) override;
	bool Lost() override { return false; }
	bool PresentsUndrawn() const override { return true; }
	void AwaitOpening() override { fHost.AwaitOpening(); }
	// The smallest rectangle holding the visible windows and the open menu, drawn on the
	// desktop colour as the host shows them (without the platform's decoration).
	PresentedScreen Screenshot() override;

private:
	// Called with the lock held. Hands the frames the windows took since the last scene
	// over with it when `takeSteps`.
	HostedScene _Scene(std::optional<SceneMenu>* menu, bool takeSteps);

	WindowHost& fHost;
	// The frames each window took that the host has not been given yet.
	std::map<int32, std::vector<HostedStep>> fSteps;
};

}	// namespace BPrivate

#endif
