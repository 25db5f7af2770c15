// The road of a host of windows: the visible windows and the open menu handed to the host
// one by one, and screenshots of what the host shows.
#include "DesktopRoads.h"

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


// A host of windows puts them on monitors of its own.
BRect
Desktop::HostRoad::HeadFrameHolding(BRect frame)
{
	return fHost.MonitorAt(BPoint((frame.left + frame.right) / 2,
		(frame.top + frame.bottom) / 2));
}


BRect
Desktop::HostRoad::MenuScreen(BPoint where)
{
	BRect monitor = fHost.MonitorAt(where);
	return monitor.IsValid() ? monitor : fDesktop.fWorkspaces.ScreenFrame();
}


void
Desktop::HostRoad::FrameChanged(int32 token, const WindowState& state)
{
	fSteps[token].push_back({state.frame, state.contents});
}


// The menu is drawn without the lock, like a composed screen.
void
Desktop::HostRoad::Present(std::unique_lock<std::mutex>& lock)
{
	std::optional<SceneMenu> menu;
	HostedScene scene = _Scene(&menu, true);
	lock.unlock();
	if (menu)
		scene.menu->image = DrawMenuImage(*menu, scene.menu->frame);
	fHost.PresentWindows(scene);
	lock.lock();
}


// An alert is modal for the frontmost program window.
HostedScene
Desktop::HostRoad::_Scene(std::optional<SceneMenu>* menu, bool takeSteps)
{
	const std::vector<StackedWindow>& windows = fDesktop.fWindows.Windows();
	HostedScene scene;
	int32 owner = -1;
	for (const StackedWindow& window : windows) {
		if (window.state.visible && window.state.kind != "alert") {
			owner = window.token;
			break;
		}
	}
	for (auto window = windows.rbegin(); window != windows.rend(); window++) {
		if (!window->state.visible)
			continue;
		bool alert = window->state.kind == "alert";
		scene.windows.push_back({window->token, window->state.title, alert,
			alert ? owner : -1, window->state.frame, window->state.contents, {}});
		auto steps = fSteps.find(window->token);
		if (takeSteps && steps != fSteps.end()) {
			scene.windows.back().steps = std::move(steps->second);
			fSteps.erase(steps);
		}
	}
	const std::optional<BPrivate::OpenMenu>& open = fDesktop.fMenu;
	if (open) {
		*menu = SceneMenu{open->frame, open->layout, open->highlight};
		scene.menu = HostedMenu{open->token, open->generation, open->shown, Pixmap()};
	}
	return scene;
}


PresentedScreen
Desktop::HostRoad::Screenshot()
{
	std::optional<SceneMenu> menu;
	HostedScene scene;
	{
		std::lock_guard<std::mutex> lock(fDesktop.fLock);
		scene = _Scene(&menu, false);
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
