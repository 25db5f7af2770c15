// The private side of BView: its geometry, place in the tree, colours and view bitmap, and the
// tree walks the window needs (attaching, following a resize, hit testing, describing).
#ifndef BIVISOR_KIT_VIEW_DATA_H
#define BIVISOR_KIT_VIEW_DATA_H

#include <Bitmap.h>
#include <View.h>

#include <memory>
#include <string>
#include <vector>

namespace BPrivate {

struct ViewState;

// The panel gray that boxes, controls and menu fields start with.
constexpr rgb_color kPanelColor = {216, 216, 216, 255};

class ViewData {
public:
	BRect fFrame;
	uint32 fResizingMode = 0;
	uint32 fFlags = 0;
	BView* fParent = NULL;
	BWindow* fWindow = NULL;
	std::vector<BView*> fChildren;
	int32 fHideLevel = 0;
	rgb_color fViewColor = {255, 255, 255, 255};
	// A copy, as the server keeps one: the caller may delete its bitmap afterwards.
	std::unique_ptr<BBitmap> fBitmap;
	uint32 fBitmapFollow = 0;
	uint32 fBitmapOptions = 0;
	bool fNeedsDraw = true;

	static ViewData& Of(const BView* view) { return *view->fViewData; }

	// Attaching and detaching a subtree: every view learns its window and the window learns
	// of default buttons, menu bars, focus and the mouse.
	static void Attach(BView* view, BWindow* window);
	static void Detach(BView* view);

	// Moves the edges of every child as its follow rules say, after its parent grew by
	// dx, dy; children that change size pass it on to their own children.
	static void FollowParent(const std::vector<BView*>& children, float dx, float dy);

	// The deepest shown view under a point given in the coordinates of the views' parent.
	static BView* ViewAt(const std::vector<BView*>& views, BPoint point);
	// Where a view's origin lies in its window's content.
	static BPoint WindowOffset(const BView* view);

	// Fills the state of a view and its subtree; `clip` is the part of the screen the parent
	// leaves visible (invalid when the parent is hidden or clipped away).
	static void Describe(const BView* view, BRect clip, ViewState* state);
};

}	// namespace BPrivate

#endif
