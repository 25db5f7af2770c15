// Drawing a window: every shown view, parents before children, into a new backing store that
// replaces the last one once it is finished. The whole content is drawn again on any change,
// which at the size of this system's windows costs well under a millisecond; a window in which
// nothing changed draws nothing and keeps handing the server the same pixels.
//
// Everything here runs on the thread that holds the window's lock.
#include "ViewData.h"
#include "WindowData.h"

#include "render/Painter.h"

#include <cmath>

namespace BPrivate {

namespace {

// Far beyond any screen of this system, and within what the drawing layer can draw on.
const float kMaxContentSide = 16384;
const uint32 kEmptyContent = 0xffd8d8d8;	// the panel gray, where no view draws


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


void
WindowData::_Redraw()
{
	if (!fNeedsDraw)
		return;
	int32 width = 0;
	int32 height = 0;
	if (!ContentSize(fFrame, &width, &height)) {
		fContents.reset();
		fNeedsDraw = false;
		return;
	}
	auto contents = std::make_shared<Pixmap>(width, height, kEmptyContent);
	{
		Painter painter(contents.get());
		if (painter.InitCheck() == B_OK) {
			for (BView* view : std::vector<BView*>(fChildren))
				ViewData::DrawTree(view, painter);
		}
	}
	fContents = std::move(contents);
	// Cleared only now: an Invalidate from inside a Draw would otherwise redraw the window
	// every time it is unlocked, for as long as it lives.
	fNeedsDraw = false;
}

}	// namespace BPrivate
