#include "ScreenComposer.h"

#include "HeadPlacement.h"
#include "support/ModeFlags.h"
#include "card/Monitor.h"
#include "render/ScreenImage.h"
#include "render/ScreenOverlays.h"

#include <algorithm>
#include <utility>

namespace BPrivate {

namespace {

BitmapBits
BitsOf(const Pixmap& image)
{
	// Points into the image's pixels without copying them, so the image must outlive the result; a
	// row is four bytes a pixel.
	return BitmapBits{image.pixels.data(), image.width, image.height, image.width * 4};
}


// A window that has not drawn yet shows its panel gray; a frame drawn for an older size is
// shown at the top-left and clipped, with gray where it falls short, until the next arrives.
void
DrawWindow(Painter& painter, const SceneWindow& window)
{
	painter.PushState();
	painter.ClipTo(window.frame);
	DrawPanel(painter, window.frame);
	if (window.contents != nullptr)
		painter.DrawBitmap(BitsOf(*window.contents), window.frame.LeftTop());
	// The clip to the content frame has to go before the decoration is drawn, which lies around
	// that frame.
	painter.PopState();
	DecorationLook look;
	look.active = window.active;
	look.hasTab = window.hasTab;
	look.closePressed = window.closePressed;
	DrawWindowDecoration(painter, window.frame, window.title.c_str(), look);
}


// A TV shows the picture whatever the monitor limits are, and shows no monitor's note.
void
DrawHeadOverlays(Pixmap* head, uint32 index, const Scene& scene,
	const std::vector<MonitorLimits>& monitors)
{
	const display_mode& mode = scene.mode;
	if (const char* standard = TvStandardOnHead(mode, index)) {
		DrawTvBadge(head, standard);
		return;
	}
	// A monitor that cannot sync gets the out-of-range picture alone, so the mode's note is not
	// drawn there.
	if (!HeadMonitorCanSync(monitors, index, mode.timing)) {
		DrawOutOfRange(head);
		return;
	}
	if (scene.showNote)
		DrawMonitorNote(head, MonitorNoteText(mode).c_str());
}


// The windows back to front, then the open menu.
void
DrawDesktop(Painter& painter, const Scene& scene)
{
	for (const SceneWindow& window : scene.windows)
		DrawWindow(painter, window);
	if (scene.menu)
		DrawMenu(painter, scene.menu->frame.LeftTop(), *scene.menu->layout, scene.menu->highlight);
}

}	// namespace


Pixmap
ComposeDesktop(const Scene& scene, Pixmap reused)
{
	int32 width = std::min(int32(scene.mode.virtual_width), kMaxImageSide);
	int32 height = std::min(int32(scene.mode.virtual_height), kMaxImageSide);
	Pixmap desktop;
	if (reused.width == width && reused.height == height) {
		desktop = std::move(reused);
		std::fill(desktop.pixels.begin(), desktop.pixels.end(), kDesktopColor);
	} else {
		// The old pixels go before the new are made.
		reused = Pixmap();
		desktop = Pixmap(width, height, kDesktopColor);
	}
	Painter painter(&desktop);
	DrawDesktop(painter, scene);
	return desktop;
}


void
ComposeDesktopPart(PixelRows desktop, const Scene& scene, BRect area)
{
	area = area & BRect(0, 0, desktop.width - 1, desktop.height - 1);
	if (desktop.pixels == nullptr || !area.IsValid())
		return;
	for (int32 y = int32(area.top); y <= int32(area.bottom); y++)
		std::fill(desktop.Row(y) + int32(area.left), desktop.Row(y) + int32(area.right) + 1,
			kDesktopColor);
	Painter painter(desktop);
	painter.ClipTo(area);
	DrawDesktop(painter, scene);
}


const char*
TvStandardOnHead(const display_mode& mode, uint32 head)
{
	bool single = (mode.flags & kHeadModeMask) == kHeadModeSingle;
	// A single head is head 0 whatever kTvOnPrimary says; with two heads the TV is on head 1
	// unless that flag is set.
	uint32 tvHead = single || (mode.flags & kTvOnPrimary) != 0 ? 0 : 1;
	if (head != tvHead)
		return nullptr;
	switch (mode.flags & kTvStandardMask) {
		case kTvStandardPal:
			return "PAL";
		case kTvStandardNtsc:
			return "NTSC";
		default:
			return nullptr;
	}
}


PresentedScreen
ComposeScreen(const Scene& scene, const std::vector<MonitorLimits>& monitors)
{
	Pixmap desktop = ComposeDesktop(scene);
	ReduceToColorSpace(&desktop, scene.mode.space);
	return PresentHeads(std::move(desktop), scene, monitors);
}


bool
HeadsShowOverlays(const Scene& scene, const std::vector<MonitorLimits>& monitors)
{
	if (scene.showNote)
		return true;
	const display_mode& mode = scene.mode;
	// Asks the same questions as DrawHeadOverlays, so a new kind of overlay there needs its test
	// here too.
	for (uint32 head = 0; head < HeadOrigins(mode).size(); head++) {
		if (TvStandardOnHead(mode, head) != nullptr
			|| !HeadMonitorCanSync(monitors, head, mode.timing))
			return true;
	}
	return false;
}


PresentedScreen
PresentHeads(Pixmap desktop, const Scene& scene, const std::vector<MonitorLimits>& monitors)
{
	std::vector<Pixmap> heads = SplitHeads(std::move(desktop), scene.mode.flags,
		scene.mode.timing.h_display, scene.mode.timing.v_display);
	std::vector<BPoint> origins = HeadOrigins(scene.mode);
	PresentedScreen screen;
	float left = 0;
	for (size_t i = 0; i < heads.size(); i++) {
		DrawHeadOverlays(&heads[i], uint32(i), scene, monitors);
		// Records where the head lies in the final image: with two heads 1024 wide, the first
		// spans 0 to 1023 and the second starts at 1024 plus kHeadGap. The sizes are read here
		// because the heads are moved away below.
		screen.heads.push_back({BRect(left, 0, left + heads[i].width - 1, heads[i].height - 1),
			origins[i]});
		left += heads[i].width + kHeadGap;
	}
	screen.image = LayOutHeads(std::move(heads), kHeadGap);
	return screen;
}

}	// namespace BPrivate
