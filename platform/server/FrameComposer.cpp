#include "FrameComposer.h"

#include "HeadPlacement.h"
#include "support/ModeFlags.h"
#include "render/ScreenImage.h"

#include <algorithm>
#include <cstring>

namespace BPrivate {

namespace {

BRect
OuterFrame(const SceneWindow& window)
{
	DecorationLook look;
	look.hasTab = window.hasTab;
	return WindowOuterFrame(window.frame, look);
}


bool
SameDecoration(const SceneWindow& a, const SceneWindow& b)
{
	return a.title == b.title && a.hasTab == b.hasTab && a.active == b.active
		&& a.closePressed == b.closePressed;
}


// Where the screen shows a window differently. A window that kept its decoration and its
// top-left changed where its contents did, and where its right or bottom edge moved: from
// the nearer of the two edges out to the farther decoration. Anything else changed all the
// window covered before and covers now.
void
AddWindowChange(const SceneWindow& before, const SceneWindow& after, std::vector<BRect>* areas)
{
	BRect outerBefore = OuterFrame(before);
	BRect outerAfter = OuterFrame(after);
	if (!SameDecoration(before, after) || before.frame.LeftTop() != after.frame.LeftTop()) {
		areas->insert(areas->end(), {outerBefore, outerAfter});
		return;
	}
	if (before.contents != after.contents) {
		for (BRect part : after.contentsChanged)
			areas->push_back(part.OffsetByCopy(after.frame.left, after.frame.top) & after.frame);
		if (after.contentsChanged.empty())
			areas->push_back(after.frame);
	}
	BRect outer = outerBefore | outerAfter;
	if (before.frame.right != after.frame.right) {
		areas->push_back(BRect(std::min(before.frame.right, after.frame.right) + 1, outer.top,
			outer.right, outer.bottom));
	}
	if (before.frame.bottom != after.frame.bottom) {
		areas->push_back(BRect(outer.left, std::min(before.frame.bottom, after.frame.bottom) + 1,
			outer.right, outer.bottom));
	}
}


void
AddMenuArea(const std::optional<SceneMenu>& menu, std::vector<BRect>* areas)
{
	if (!menu)
		return;
	BRect frame = menu->frame;
	frame.right += kMenuShadowSize;
	frame.bottom += kMenuShadowSize;
	areas->push_back(frame);
}


// The parts of the presented screen that show the desktop areas, on every head that shows
// them.
std::vector<BRect>
PresentedAreas(const std::vector<PresentedHead>& heads, const std::vector<BRect>& areas)
{
	std::vector<BRect> presented;
	for (const PresentedHead& head : heads) {
		BPoint origin = head.desktopOrigin;
		BRect shows(origin.x, origin.y, origin.x + head.frame.Width(),
			origin.y + head.frame.Height());
		for (BRect area : areas) {
			BRect part = area & shows;
			if (part.IsValid()) {
				presented.push_back(part.OffsetByCopy(head.frame.left - origin.x,
					head.frame.top - origin.y));
			}
		}
	}
	return presented;
}

// A single head that shows the whole desktop and nothing over it is the desktop, so that
// the usual screen is kept once rather than twice.
bool
ScreenIsDesktop(const Scene& scene, bool overlays, int32 desktopWidth, int32 desktopHeight)
{
	const display_timing& timing = scene.mode.timing;
	return !overlays && (scene.mode.flags & kHeadModeMask) == kHeadModeSingle
		&& desktopWidth == timing.h_display && desktopHeight == timing.v_display;
}


// Draws the desktop's part in each area, within the rows and as the colour space shows it;
// returns the parts drawn.
std::vector<BRect>
DrawDesktopAreas(PixelRows rows, const Scene& scene, const std::vector<BRect>& areas)
{
	BRect bounds(0, 0, rows.width - 1, rows.height - 1);
	std::vector<BRect> drawn;
	for (BRect area : areas) {
		area = area & bounds;
		if (!area.IsValid())
			continue;
		ComposeDesktopPart(rows, scene, area);
		ReduceToColorSpace(rows, scene.mode.space, area);
		drawn.push_back(area);
	}
	return drawn;
}

}	// namespace


const PresentedScreen&
FrameComposer::Compose(const Scene& scene, const std::vector<MonitorLimits>& monitors,
	ScreenPresenter* lender)
{
	std::vector<BRect> areas;
	bool overlays = HeadsShowOverlays(scene, monitors);
	bool changedKnown = _ChangedAreas(scene, &areas) && !overlays;
	int32 width = std::min(int32(scene.mode.virtual_width), kMaxImageSide);
	int32 height = std::min(int32(scene.mode.virtual_height), kMaxImageSide);
	std::optional<ScreenCanvas> canvas;
	if (lender != nullptr && width > 0 && height > 0
		&& ScreenIsDesktop(scene, overlays, width, height))
		canvas = lender->Canvas(width, height);
	if (canvas && canvas->rows.width == width && canvas->rows.height == height)
		return _ComposeInCanvas(scene, *canvas, std::move(areas), changedKnown);
	if (!changedKnown || fCanvas)
		return _ComposeWhole(scene, monitors, overlays);
	Pixmap& desktop = fScreenIsDesktop ? fScreen.image : fDesktop;
	std::vector<BRect> drawn = DrawDesktopAreas(desktop.Rows(), scene, areas);
	if (!fScreenIsDesktop) {
		for (BRect area : drawn)
			_CopyToHeads(area);
	}
	fScreen.changed = PresentedAreas(fScreen.heads, drawn);
	fLast = scene;
	return fScreen;
}


// The last screen's pixels are reused, and go before the new are made.
const PresentedScreen&
FrameComposer::_ComposeWhole(const Scene& scene, const std::vector<MonitorLimits>& monitors,
	bool overlays)
{
	Pixmap kept = std::move(fScreenIsDesktop ? fScreen.image : fDesktop);
	fScreen = PresentedScreen();
	fDesktop = Pixmap();
	fCanvas.reset();
	Pixmap desktop = ComposeDesktop(scene, std::move(kept));
	ReduceToColorSpace(&desktop, scene.mode.space);
	fScreenIsDesktop = ScreenIsDesktop(scene, overlays, desktop.width, desktop.height);
	fDesktop = fScreenIsDesktop ? Pixmap() : desktop;
	fScreen = PresentHeads(std::move(desktop), scene, monitors);
	fLast = scene;
	return fScreen;
}


// The composer's own image goes before the canvas is first drawn in, so that the screen is
// never held twice.
const PresentedScreen&
FrameComposer::_ComposeInCanvas(const Scene& scene, const ScreenCanvas& canvas,
	std::vector<BRect> areas, bool changedKnown)
{
	BRect bounds(0, 0, canvas.rows.width - 1, canvas.rows.height - 1);
	bool whole = !changedKnown || fCanvas != canvas.generation;
	if (whole) {
		fScreen = PresentedScreen();
		fDesktop = Pixmap();
		fScreenIsDesktop = false;
		areas = {bounds};
	}
	std::vector<BRect> drawn = DrawDesktopAreas(canvas.rows, scene, areas);
	fScreen.heads = {PresentedHead{bounds, HeadOrigins(scene.mode).front()}};
	fScreen.changed = whole ? std::vector<BRect>{} : drawn;
	fScreen.inCanvas = true;
	fCanvas = canvas.generation;
	fLast = scene;
	return fScreen;
}


// Every head that shows part of the desktop area gets that part, at its place.
void
FrameComposer::_CopyToHeads(BRect area)
{
	Pixmap& image = fScreen.image;
	for (const PresentedHead& head : fScreen.heads) {
		BPoint origin = head.desktopOrigin;
		BRect part = area & BRect(origin.x, origin.y, origin.x + head.frame.Width(),
			origin.y + head.frame.Height());
		if (!part.IsValid())
			continue;
		int32 left = int32(part.left);
		int32 width = int32(part.right) - left + 1;
		int32 toLeft = left + int32(head.frame.left - origin.x);
		int32 shift = int32(head.frame.top - origin.y);
		for (int32 y = int32(part.top); y <= int32(part.bottom); y++) {
			int32 toY = y + shift;
			if (toY < 0 || toY >= image.height || toLeft < 0 || toLeft + width > image.width)
				continue;
			std::copy_n(fDesktop.Row(y) + left, width, image.Row(toY) + toLeft);
		}
	}
}


// False when the whole screen has to be composed.
bool
FrameComposer::_ChangedAreas(const Scene& scene, std::vector<BRect>* areas) const
{
	if (!fLast || memcmp(&fLast->mode, &scene.mode, sizeof(display_mode)) != 0
		|| fLast->showNote != scene.showNote || fLast->windows.size() != scene.windows.size())
		return false;
	for (size_t i = 0; i < scene.windows.size(); i++)
		AddWindowChange(fLast->windows[i], scene.windows[i], areas);
	const std::optional<SceneMenu>& before = fLast->menu;
	const std::optional<SceneMenu>& after = scene.menu;
	if (before.has_value() != after.has_value()
		|| (before && (before->frame != after->frame || before->highlight != after->highlight
			|| before->layout != after->layout))) {
		AddMenuArea(before, areas);
		AddMenuArea(after, areas);
	}
	return true;
}

}	// namespace BPrivate
