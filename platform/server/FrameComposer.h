// The server's frames, composed one after another: the composer keeps the last scene, its
// desktop reduced to the mode's colour space, and the presented screen, and draws again only
// where a window or the menu changed since then (both the old and the new place), so that a
// window's step costs the pixels it touches. The presented screen says which parts of it
// changed. A new mode, windows coming or going, or a monitor or TV showing something of its
// own over the desktop compose the whole screen.
//
// A screen that is the desktop itself (a single head that shows all of it, nothing over it)
// is composed in the presenter's canvas when it lends one, and the composer then keeps no
// image of its own; a new canvas is composed whole.
//
// The pixels are always those ComposeScreen gives for the scene. One thread uses a composer
// (the server's).
#ifndef BIVISOR_SERVER_FRAME_COMPOSER_H
#define BIVISOR_SERVER_FRAME_COMPOSER_H

#include "ScreenComposer.h"

namespace BPrivate {

class FrameComposer {
public:
	// The screen stays the composer's, unchanged until the next Compose. `lender`, when
	// given, is asked for its canvas.
	const PresentedScreen& Compose(const Scene& scene,
		const std::vector<MonitorLimits>& monitors, ScreenPresenter* lender = nullptr);

private:
	bool _ChangedAreas(const Scene& scene, std::vector<BRect>* areas) const;
	const PresentedScreen& _ComposeWhole(const Scene& scene,
		const std::vector<MonitorLimits>& monitors, bool overlays);
	const PresentedScreen& _ComposeInCanvas(const Scene& scene, const ScreenCanvas& canvas,
		std::vector<BRect> areas, bool changedKnown);
	void _CopyToHeads(BRect area);

	std::optional<Scene> fLast;
	Pixmap fDesktop;				// empty while the screen is the desktop itself
	PresentedScreen fScreen;
	bool fScreenIsDesktop = false;
	std::optional<uint32> fCanvas;	// the generation of the canvas the screen was composed in
};

}	// namespace BPrivate

#endif
