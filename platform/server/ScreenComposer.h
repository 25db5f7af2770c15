// Composition of the screen, as pure functions over a Scene: a plain copy of what is on the
// current workspace (its mode, the visible windows with their finished frames, the open
// menu), taken under the server's lock and drawn without it. The desktop is the mode's
// virtual size in the desktop colour with the windows back to front and the menu on top;
// the heads then show it as the card would: reduced to the mode's colour space, split by
// the head mode, marked where the TV is, "Out of range" where a monitor cannot sync the
// timing, and with each monitor's note of the new mode for a while after a mode change.
//
// Any thread may compose; the server does it on its own thread and, for screenshots, on
// the automation's.
#ifndef BIVISOR_SERVER_SCREEN_COMPOSER_H
#define BIVISOR_SERVER_SCREEN_COMPOSER_H

#include "WindowState.h"
#include "card/CardProfile.h"
#include "present/Presenter.h"
#include "render/Look.h"

#include <Accelerant.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BPrivate {

struct SceneWindow {
	std::string title;
	bool hasTab = true;				// alerts are shown with their border alone
	bool active = false;
	BRect frame;					// content area in screen coordinates
	std::shared_ptr<const Pixmap> contents;	// null until the window first draws
	bool closePressed = false;		// the close box is held pressed
	// Where the contents changed since the screen was last presented, in content
	// coordinates; none when that is not known, and then they may differ anywhere.
	std::vector<BRect> contentsChanged = {};
};

struct SceneMenu {
	BRect frame;
	std::shared_ptr<const MenuLayout> layout;
	int32 highlight = -1;
};

struct Scene {
	display_mode mode = {};
	std::vector<SceneWindow> windows;	// back to front
	std::optional<SceneMenu> menu;
	bool showNote = false;				// the monitors' note of the mode just set
};

// The pixels between the heads of a presented screen.
constexpr int32 kHeadGap = 8;

// The desktop colour, before any reduction to the mode's colour space.
constexpr uint32 kDesktopColor = 0xff336698;

// The desktop is composed in the pixels of `reused` when it has the scene's size, so that a
// composer that keeps its last desktop never holds two.
Pixmap ComposeDesktop(const Scene& scene, Pixmap reused = Pixmap());
// Composes the desktop inside `area` (desktop coordinates) only, in pixels of the scene's
// size; the pixels there are the ones ComposeDesktop gives, whatever they held before.
void ComposeDesktopPart(PixelRows desktop, const Scene& scene, BRect area);
// The TV standard shown on a head ("PAL", "NTSC"), or null when the mode has no TV output
// there. Head 0 is the primary.
const char* TvStandardOnHead(const display_mode& mode, uint32 head);
PresentedScreen ComposeScreen(const Scene& scene, const std::vector<MonitorLimits>& monitors);
// Whether a monitor or TV shows something of its own over the desktop on some head: the TV
// badge, "Out of range" or the note of the mode just set.
bool HeadsShowOverlays(const Scene& scene, const std::vector<MonitorLimits>& monitors);
// The presented screen of a desktop already reduced to the mode's colour space: its heads,
// with what each monitor or TV shows over them, side by side.
PresentedScreen PresentHeads(Pixmap desktop, const Scene& scene,
	const std::vector<MonitorLimits>& monitors);

}	// namespace BPrivate

#endif
