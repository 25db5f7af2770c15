// The road of a composed screen: the scene copied under the server's lock and composed of
// every head without it, screenshots of the same, and the monitors' note and its deadline.
#include "DesktopRoads.h"

#include "HeadPlacement.h"
#include "card/Card.h"

namespace BPrivate {

PresentedScreen
Desktop::Screenshot()
{
	return fRoad->Screenshot();
}


BRect
Desktop::ScreenRoad::HeadFrameHolding(BRect frame)
{
	return HeadAreaHolding(fDesktop.fWorkspaces.CurrentMode(), frame);
}


BRect
Desktop::ScreenRoad::MenuScreen(BPoint)
{
	return fDesktop.fWorkspaces.ScreenFrame();
}


std::vector<int32>
Desktop::ScreenRoad::KeepReachable(const display_mode& mode)
{
	return fDesktop.fWindows.KeepReachable(mode);
}


void
Desktop::ScreenRoad::Present(std::unique_lock<std::mutex>& lock)
{
	Scene scene = _Scene();
	fDesktop.fWindows.ContentsPresented();
	lock.unlock();
	fPresenter.Present(fComposer.Compose(scene, fDesktop.fCard.HeadMonitors(), &fPresenter));
	lock.lock();
}


PresentedScreen
Desktop::ScreenRoad::Screenshot()
{
	Scene scene;
	{
		std::lock_guard<std::mutex> lock(fDesktop.fLock);
		scene = _Scene();
	}
	return ComposeScreen(scene, fDesktop.fCard.HeadMonitors());
}


// The windows' finished frames are shared, not copied: a window replaces its frame with a
// new one rather than drawing into the one it handed over.
Scene
Desktop::ScreenRoad::_Scene()
{
	Scene scene;
	scene.mode = fDesktop.fWorkspaces.CurrentMode();
	StackedWindow* active = fDesktop.fWindows.Active();
	const std::vector<StackedWindow>& windows = fDesktop.fWindows.Windows();
	// A window shown but not drawn yet is left out until its first frame, so that the screen
	// never shows it empty.
	for (auto window = windows.rbegin(); window != windows.rend(); window++) {
		if (!window->state.visible || window->state.contents == nullptr)
			continue;
		scene.windows.push_back({window->state.title, window->state.kind != "alert",
			active != nullptr && active->token == window->token, window->state.frame,
			window->state.contents, fDesktop.fRouter.PressedCloseBox() == window->token,
			window->unpresentedChange});
	}
	const std::optional<BPrivate::OpenMenu>& menu = fDesktop.fMenu;
	if (menu)
		scene.menu = SceneMenu{menu->frame, menu->layout, menu->highlight};
	scene.showNote = std::chrono::steady_clock::now() < fDesktop.fNoteUntil;
	return scene;
}


// Called with the lock held: once the note's time is up, the screen is composed once more
// without it.
void
Desktop::_ExpireNote()
{
	if (fNoteUntil == PresentDeadline::min()
		|| std::chrono::steady_clock::now() < fNoteUntil)
		return;
	fNoteUntil = PresentDeadline::min();
	fDamaged = true;
}


PresentDeadline
Desktop::_NoteDeadline() const
{
	return fNoteUntil == PresentDeadline::min() ? kNoDeadline : fNoteUntil;
}

}	// namespace BPrivate
