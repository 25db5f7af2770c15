// Drawing a window: every shown view, parents before children, into a new backing store that
// replaces the last one once it is finished. The whole content is drawn again when anything
// was invalidated. A resize alone invalidates nothing: the new store starts as a copy of the
// last, and only what the resize uncovered and the views it moved or resized are drawn
// again, since a view that stayed where it was draws the same pixels (a window that widens
// step by step would otherwise draw all its controls at every step). A window in which
// nothing changed draws nothing and keeps handing the server the same pixels.
//
// Everything here runs on the thread that holds the window's lock.
#include "ViewData.h"
#include "WindowData.h"

#include "render/Painter.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

// Far beyond any screen of this system, and within what the drawing layer can draw on.
const float kMaxContentSide = 16384;
const uint32 kEmptyContent = 0xffd8d8d8;	// the panel gray, where no view draws
const rgb_color kEmptyColor = {216, 216, 216, 255};


bool
ContentSize(BRect frame, int32* width, int32* height)
{
	float w = std::floor(frame.Width()) + 1;
	float h = std::floor(frame.Height()) + 1;
	if (!(w >= 1 && h >= 1 && w <= kMaxContentSide && h <= kMaxContentSide))
		return false;
	*width = int32(w);
	*height = int32(h);
	return true;
}


std::vector<BRect>
Frames(const std::vector<BView*>& views)
{
	std::vector<BRect> frames;
	for (const BView* view : views)
		frames.push_back(view->Frame());
	return frames;
}


// Every pixel a view may touch: a view is drawn clipped to its bounds from its frame's
// top-left rounded down, and so never beyond its frame's right and bottom rounded up.
BRect
Covered(BRect frame)
{
	return BRect(std::floor(frame.left), std::floor(frame.top), std::ceil(frame.right),
		std::ceil(frame.bottom));
}


// The last drawing at a new size: its pixels where the two overlap, the panel gray beyond.
// Every pixel is written once, since a widening makes one of these at every step.
Pixmap
Resized(const Pixmap& from, int32 width, int32 height)
{
	Pixmap to;
	to.width = width;
	to.height = height;
	to.pixels.reserve(size_t(width) * size_t(height));
	int32 kept = std::min(from.width, width);
	for (int32 y = 0; y < height; y++) {
		int32 copied = y < from.height ? kept : 0;
		to.pixels.insert(to.pixels.end(), from.Row(y), from.Row(y) + copied);
		to.pixels.insert(to.pixels.end(), size_t(width - copied), kEmptyContent);
	}
	return to;
}

}	// namespace


BitmapBits
DrawableBits(const BBitmap& bitmap)
{
	BitmapBits bits;
	if (!bitmap.IsValid()
		|| (bitmap.ColorSpace() != B_RGB32 && bitmap.ColorSpace() != B_RGBA32))
		return bits;
	bits.bits = bitmap.Bits();
	bits.width = int32(std::floor(bitmap.Bounds().Width())) + 1;
	bits.height = int32(std::floor(bitmap.Bounds().Height())) + 1;
	bits.bytesPerRow = bitmap.BytesPerRow();
	return bits;
}


void
ViewData::DrawTree(BView* view, Painter& painter)
{
	ViewData& data = Of(view);
	if (data.fHideLevel > 0)
		return;
	BRect bounds = view->Bounds();
	painter.PushState();
	painter.Translate(data.fFrame.LeftTop());
	painter.ClipTo(bounds);
	data._DrawBackground(painter, bounds);
	painter.SetPaintMode(kPaintCopy);
	painter.SetFont(kPlainFont);
	painter.SetHighColor(data.fHighColor);
	painter.SetLowColor(data.fLowColor);
	data.fPainter = &painter;
	view->Draw(bounds);
	data.fPainter = nullptr;
	// A copy, so that a Draw that adds or removes views does not pull the list from under us.
	std::vector<BView*> children = data.fChildren;
	for (BView* child : children)
		DrawTree(child, painter);
	painter.PopState();
}


// The bitmap's anchor starts at the top-left and moves with the edges its follow flags tie it
// to as the view grows; the platform can also stretch a bitmap with the view, which nothing
// here needs.
void
ViewData::_DrawBackground(Painter& painter, BRect bounds) const
{
	if (fViewColor.alpha != 0) {
		painter.SetHighColor(fViewColor);
		painter.FillRect(bounds);
	}
	if (fBitmap == nullptr)
		return;
	BPoint anchor(EdgeShift((fBitmapFollow >> 8) & 0xf, _VIEW_RIGHT_,
			bounds.Width() - fBitmapViewSize.x),
		EdgeShift((fBitmapFollow >> 12) & 0xf, _VIEW_BOTTOM_,
			bounds.Height() - fBitmapViewSize.y));
	painter.TileBitmap(DrawableBits(*fBitmap), bounds, anchor,
		fBitmapOptions & B_TILE_BITMAP);
}


// Every step of a resize is published: one still due when the next comes goes first.
void
WindowData::ResizeBy(float dx, float dy)
{
	if (fPublishDue)
		Publish();
	std::vector<BRect> framesBefore = Frames(fChildren);
	fFrame.right += dx;
	fFrame.bottom += dy;
	ViewData::FollowParent(fChildren, dx, dy);
	_DamageResize(framesBefore);
	fPublishDue = true;
}


// A window not drawn yet, or one in which something was invalidated or is still to be
// drawn again (its damage belongs to another size), is drawn whole.
void
WindowData::_DamageResize(const std::vector<BRect>& framesBefore)
{
	if (fNeedsDraw || fContents == nullptr || !fDamage.empty()
		|| framesBefore.size() != fChildren.size()) {
		fNeedsDraw = true;
		return;
	}
	float oldRight = float(fContents->width);
	float oldBottom = float(fContents->height);
	fDamage.push_back(BRect(oldRight, 0, kMaxContentSide, kMaxContentSide));
	fDamage.push_back(BRect(0, oldBottom, kMaxContentSide, kMaxContentSide));
	for (size_t i = 0; i < fChildren.size(); i++) {
		BRect frame = fChildren[i]->Frame();
		if (frame == framesBefore[i])
			continue;
		fDamage.push_back(Covered(framesBefore[i] | frame));
	}
}


void
WindowData::_Redraw()
{
	if (!fNeedsDraw && fDamage.empty())
		return;
	int32 width = 0;
	int32 height = 0;
	if (!ContentSize(fFrame, &width, &height)) {
		fContents.reset();
		fDamage.clear();
		fNeedsDraw = false;
		return;
	}
	std::shared_ptr<Pixmap> contents;
	BRect bounds(0, 0, width - 1, height - 1);
	fContentsChanged.clear();
	if (fNeedsDraw) {
		contents = std::make_shared<Pixmap>(width, height, kEmptyContent);
		_DrawAll(contents.get());
		fContentsChanged.push_back(bounds);
	} else {
		contents = std::make_shared<Pixmap>(Resized(*fContents, width, height));
		_DrawDamage(contents.get());
		for (BRect rect : fDamage) {
			if ((rect & bounds).IsValid())
				fContentsChanged.push_back(rect & bounds);
		}
	}
	fContents = std::move(contents);
	fDamage.clear();
	// Cleared only now: an Invalidate from inside a Draw would otherwise redraw the window
	// every time it is unlocked, for as long as it lives.
	fNeedsDraw = false;
}


void
WindowData::_DrawAll(Pixmap* target) const
{
	Painter painter(target);
	if (painter.InitCheck() != B_OK)
		return;
	for (BView* view : std::vector<BView*>(fChildren))
		ViewData::DrawTree(view, painter);
}


// Each damaged rectangle is emptied and drawn whole before the next, so that where two
// overlap nothing is blended twice.
void
WindowData::_DrawDamage(Pixmap* target) const
{
	Painter painter(target);
	if (painter.InitCheck() != B_OK)
		return;
	BRect bounds(0, 0, target->width - 1, target->height - 1);
	for (BRect rect : fDamage) {
		rect = rect & bounds;
		if (!rect.IsValid())
			continue;
		painter.PushState();
		painter.ClipTo(rect);
		painter.SetPaintMode(kPaintCopy);
		painter.SetHighColor(kEmptyColor);
		painter.FillRect(rect);
		_DrawViewsIn(painter, rect);
		painter.PopState();
	}
}


// Views that lie wholly outside the area are left out; the clip keeps the others inside it.
void
WindowData::_DrawViewsIn(Painter& painter, BRect area) const
{
	for (BView* view : std::vector<BView*>(fChildren)) {
		if (Covered(view->Frame()).Intersects(area))
			ViewData::DrawTree(view, painter);
	}
}

}	// namespace BPrivate
