// What the display server composes: the scene copied under its lock, the monitors' note
// and its deadline, and screenshots.
#include "Desktop.h"

#include "card/Card.h"

namespace BPrivate {

PresentedScreen
Desktop::Screenshot()
{
	if (fPresenter.HostsWindows())
		return _WindowsScreenshot();
	Scene scene;
	{
		std::lock_guard<std::mutex> lock(fLock);
		scene = _Scene();
	}
	return ComposeScreen(scene, fCard.HeadMonitors());
}


// Called with the lock held. The windows' finished frames are shared, not copied: a window
// replaces its frame with a new one rather than drawing into the one it handed over.
Scene
Desktop::_Scene()
{
	Scene scene;
	scene.mode = fWorkspaces.CurrentMode();
	StackedWindow* active = fWindows.Active();
	const std::vector<StackedWindow>& windows = fWindows.Windows();
	for (auto window = windows.rbegin(); window != windows.rend(); window++) {
		if (!window->state.visible)
			continue;
		scene.windows.push_back({window->state.title, window->state.kind != "alert",
			active != nullptr && active->token == window->token, window->state.frame,
			window->state.contents, fRouter.PressedCloseBox() == window->token,
			window->unpresentedChange});
	}
	if (fMenu)
		scene.menu = SceneMenu{fMenu->frame, fMenu->layout, fMenu->highlight};
	scene.showNote = std::chrono::steady_clock::now() < fNoteUntil;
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
