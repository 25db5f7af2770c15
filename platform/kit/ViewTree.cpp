// Walks over a tree of views: attaching to and detaching from a window, following a parent's
// resize, hit testing and coordinate offsets.
#include "ViewData.h"

#include "WindowData.h"

#include <Window.h>

namespace BPrivate {

// An edge tied to the far side moves all the way, a centred one half way, one tied to the
// near side not at all (which is also what an empty rule means).
float
ViewData::EdgeShift(uint32 rule, uint32 farSide, float delta)
{
	if (rule == farSide)
		return delta;
	if (rule == _VIEW_CENTER_)
		return delta / 2;
	return 0;
}


void
ViewData::Attach(BView* view, BWindow* window)
{
	ViewData& data = Of(view);
	data.fWindow = window;
	window->AddHandler(view);
	WindowData::Of(window).ViewAttached(view);
	view->AttachedToWindow();
	for (BView* child : data.fChildren)
		Attach(child, window);
}


void
ViewData::Detach(BView* view)
{
	ViewData& data = Of(view);
	for (BView* child : data.fChildren)
		Detach(child);
	view->DetachedFromWindow();
	BWindow* window = data.fWindow;
	WindowData::Of(window).ViewDetached(view);
	window->RemoveHandler(view);
	data.fWindow = NULL;
}


void
ViewData::FollowParent(const std::vector<BView*>& children, float dx, float dy)
{
	for (BView* child : children) {
		ViewData& data = Of(child);
		uint32 mode = data.fResizingMode;
		BRect frame = data.fFrame;
		frame.left += EdgeShift((mode >> 8) & 0xf, _VIEW_RIGHT_, dx);
		frame.right += EdgeShift(mode & 0xf, _VIEW_RIGHT_, dx);
		frame.top += EdgeShift((mode >> 12) & 0xf, _VIEW_BOTTOM_, dy);
		frame.bottom += EdgeShift((mode >> 4) & 0xf, _VIEW_BOTTOM_, dy);
		float grownX = frame.Width() - data.fFrame.Width();
		float grownY = frame.Height() - data.fFrame.Height();
		data.fFrame = frame;
		if (grownX == 0 && grownY == 0)
			continue;
		FollowParent(data.fChildren, grownX, grownY);
		if ((data.fFlags & B_FRAME_EVENTS) != 0)
			child->FrameResized(frame.Width(), frame.Height());
	}
}


// Later children are drawn over earlier ones, so the last one under the point wins.
BView*
ViewData::ViewAt(const std::vector<BView*>& views, BPoint point)
{
	for (auto view = views.rbegin(); view != views.rend(); ++view) {
		ViewData& data = Of(*view);
		if (data.fHideLevel > 0 || !data.fFrame.Contains(point))
			continue;
		BView* deeper = ViewAt(data.fChildren, point - data.fFrame.LeftTop());
		return deeper != NULL ? deeper : *view;
	}
	return NULL;
}


BPoint
ViewData::WindowOffset(const BView* view)
{
	BPoint offset;
	for (; view != NULL; view = view->Parent())
		offset += view->Frame().LeftTop();
	return offset;
}

}	// namespace BPrivate


void
BView::ResizeBy(float dx, float dy)
{
	fViewData->fFrame.right += dx;
	fViewData->fFrame.bottom += dy;
	BPrivate::ViewData::FollowParent(fViewData->fChildren, dx, dy);
	Invalidate();
	if ((Flags() & B_FRAME_EVENTS) != 0)
		FrameResized(Frame().Width(), Frame().Height());
}


void
BView::ResizeTo(float width, float height)
{
	ResizeBy(width - Frame().Width(), height - Frame().Height());
}
