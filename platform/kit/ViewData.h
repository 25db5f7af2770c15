// The private side of BView: its geometry, place in the tree, colours and view bitmap, its
// drawing state, and the tree walks the window needs (attaching, following a resize, hit
// testing, describing, drawing).
#ifndef BIVISOR_KIT_VIEW_DATA_H
#define BIVISOR_KIT_VIEW_DATA_H

#include "render/LookColors.h"

#include <Bitmap.h>
#include <View.h>

class BMenuBar;
class BMenuField;

#include <memory>
#include <string>
#include <vector>

namespace BPrivate {

class Painter;
struct BitmapBits;
struct ViewState;

// The pixels of a bitmap as the painter takes them; empty (drawing nothing) for a bitmap that
// is not valid or not in a 32-bit colour space.
BitmapBits DrawableBits(const BBitmap& bitmap);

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
	// The view's size when the bitmap was set; the bitmap's anchor follows the edges from there.
	BPoint fBitmapViewSize;
	rgb_color fHighColor = {0, 0, 0, 255};
	rgb_color fLowColor = {255, 255, 255, 255};
	BPoint fPenLocation;
	// Set only while the view's Draw runs: the drawing calls draw through it.
	Painter* fPainter = nullptr;

	static ViewData& Of(const BView* view) { return *view->fViewData; }
	// The painter of a view inside its Draw, else null.
	static Painter* PainterOf(const BView* view) { return view->fViewData->fPainter; }

	// How far an edge tied by `rule` moves when its parent grows by `delta` along the axis
	// whose far side is `farSide`.
	static float EdgeShift(uint32 rule, uint32 farSide, float delta);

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

	// Draws a shown view and its subtree with a painter in its parent's coordinates: the view
	// colour, the view bitmap, Draw, then the children, each clipped to its bounds.
	static void DrawTree(BView* view, Painter& painter);

private:
	void _DrawBackground(Painter& painter, BRect bounds) const;

	// The parts of a view's state that its classes add (ViewDescribe.cpp).
	static void _DescribeView(const BView* view, ViewState* state);
	static void _DescribeClass(const BView* view, ViewState* state);
	static void _DescribeMenuField(const BMenuField& field, ViewState* state);
	static void _DescribeMenuBar(const BMenuBar& bar, ViewState* state);
};

}	// namespace BPrivate

#endif
