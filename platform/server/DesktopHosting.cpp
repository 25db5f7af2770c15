// The server's side of a presentation that hosts each window by itself: the visible windows
// and the open menu handed to the host, and screenshots of what the host shows.
#include "Desktop.h"

#include "render/Painter.h"
#include "render/ScreenImage.h"

#include <algorithm>

namespace BPrivate {

namespace {

// Only the part of the menu that is on its screen is drawn and hosted.
Pixmap
DrawMenuImage(const SceneMenu& menu, BRect shown)
{
	Pixmap image(int32(shown.IntegerWidth()) + 1, int32(shown.IntegerHeight()) + 1);
	Painter painter(&image);
	DrawMenu(painter, BPoint(menu.frame.left - shown.left, menu.frame.top - shown.top),
		*menu.layout, menu.highlight);
	return image;
}


BitmapBits
BitsOf(const Pixmap& image)
{
	return BitmapBits{image.pixels.data(), image.width, image.height, image.width * 4};
}

}	// namespace


// The menu is drawn without the lock, like a composed screen.
void
Desktop::_PresentWindows(std::unique_lock<std::mutex>& lock)
{
	std::optional<SceneMenu> menu;
	HostedScene scene = _HostedScene(&menu, true);
	lock.unlock();
	if (menu)
		scene.menu->image = DrawMenuImage(*menu, scene.menu->frame);
	fPresenter.PresentWindows(scene);
	lock.lock();
}


// Called with the lock held. An alert is modal for the frontmost program window.
HostedScene
Desktop::_HostedScene(std::optional<SceneMenu>* menu, bool takeSteps)
{
	HostedScene scene;
	int32 owner = -1;
	for (const StackedWindow& window : fWindows.Windows()) {
		if (window.state.visible && window.state.kind != "alert") {
			owner = window.token;
			break;
		}
	}
	const std::vector<StackedWindow>& windows = fWindows.Windows();
	for (auto window = windows.rbegin(); window != windows.rend(); window++) {
		if (!window->state.visible)
			continue;
		bool alert = window->state.kind == "alert";
		scene.windows.push_back({window->token, window->state.title, alert,
			alert ? owner : -1, window->state.frame, window->state.contents, {}});
		auto steps = fHostSteps.find(window->token);
		if (takeSteps && steps != fHostSteps.end()) {
			scene.windows.back().steps = std::move(steps->second);
			fHostSteps.erase(steps);
		}
	}
	if (fMenu) {
		*menu = SceneMenu{fMenu->frame, fMenu->layout, fMenu->highlight};
		scene.menu = HostedMenu{fMenu->token, fMenu->generation, fMenu->shown, Pixmap()};
	}
	return scene;
}


PresentedScreen
Desktop::_WindowsScreenshot()
{
	std::optional<SceneMenu> menu;
	HostedScene scene;
	{
		std::lock_guard<std::mutex> lock(fLock);
		scene = _HostedScene(&menu, false);
	}
	BRect all;
	for (const HostedWindow& window : scene.windows)
		all = all.IsValid() ? all | window.frame : window.frame;
	if (scene.menu)
		all = all.IsValid() ? all | scene.menu->frame : scene.menu->frame;
	PresentedScreen screen;
	if (!all.IsValid())
		return screen;
	screen.image = Pixmap(std::min(all.IntegerWidth() + 1, kMaxImageSide),
		std::min(all.IntegerHeight() + 1, kMaxImageSide), kDesktopColor);
	Painter painter(&screen.image);
	painter.Translate(BPoint(-all.left, -all.top));
	for (const HostedWindow& window : scene.windows) {
		painter.PushState();
		painter.ClipTo(window.frame);
		DrawPanel(painter, window.frame);
		if (window.contents != nullptr)
			painter.DrawBitmap(BitsOf(*window.contents), window.frame.LeftTop());
		painter.PopState();
	}
	if (menu) {
		painter.ClipTo(scene.menu->frame);
		DrawMenu(painter, menu->frame.LeftTop(), *menu->layout, menu->highlight);
	}
	screen.heads.push_back({screen.image.width > 0 ? BRect(0, 0, screen.image.width - 1,
		screen.image.height - 1) : BRect(), all.LeftTop()});
	return screen;
}

}	// namespace BPrivate
