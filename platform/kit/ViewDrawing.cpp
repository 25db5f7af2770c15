// BView's drawing calls. The colours and the pen are the view's own and are kept at any time;
// the calls that draw go through the painter the window lends the view while its Draw runs and
// do nothing outside it, so a view can never scribble on a backing store that is being shown.
#include "ViewData.h"

#include "render/Painter.h"
#include "render/TextMetrics.h"

#include <algorithm>
#include <cmath>

using BPrivate::Painter;
using BPrivate::ViewData;

namespace {

// The painter takes one radius for both axes; the smaller keeps the corner inside the rect.
float
Radius(float xRadius, float yRadius)
{
	return std::max(0.0f, std::min(xRadius, yRadius));
}


// The whole pixels of `source` that lie inside the bitmap, as bits the painter can take.
BPrivate::BitmapBits
SourceBits(const BBitmap& bitmap, BRect source)
{
	BPrivate::BitmapBits bits = BPrivate::DrawableBits(bitmap);
	BRect inside = source & BRect(0, 0, bits.width - 1, bits.height - 1);
	if (bits.bits == nullptr || !inside.IsValid())
		return BPrivate::BitmapBits();
	int32 left = int32(std::floor(inside.left));
	int32 top = int32(std::floor(inside.top));
	bits.bits = static_cast<const uint8*>(bits.bits) + size_t(top) * size_t(bits.bytesPerRow)
		+ size_t(left) * 4;
	bits.width = int32(std::floor(inside.right)) - left + 1;
	bits.height = int32(std::floor(inside.bottom)) - top + 1;
	return bits;
}

}	// namespace


void
BView::SetHighColor(rgb_color color)
{
	fViewData->fHighColor = color;
	if (Painter* painter = ViewData::PainterOf(this))
		painter->SetHighColor(color);
}


void
BView::SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetHighColor(rgb_color{red, green, blue, alpha});
}


void
BView::SetLowColor(rgb_color color)
{
	fViewData->fLowColor = color;
	if (Painter* painter = ViewData::PainterOf(this))
		painter->SetLowColor(color);
}


void
BView::SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetLowColor(rgb_color{red, green, blue, alpha});
}


void
BView::MovePenTo(BPoint point)
{
	fViewData->fPenLocation = point;
}


void
BView::MovePenTo(float x, float y)
{
	MovePenTo(BPoint(x, y));
}


void
BView::StrokeLine(BPoint toPoint)
{
	StrokeLine(fViewData->fPenLocation, toPoint);
}


void
BView::StrokeLine(BPoint start, BPoint end)
{
	Painter* painter = ViewData::PainterOf(this);
	if (painter == nullptr)
		return;
	painter->StrokeLine(start, end);
	fViewData->fPenLocation = end;
}


void
BView::StrokeRect(BRect rect)
{
	if (Painter* painter = ViewData::PainterOf(this))
		painter->StrokeRect(rect);
}


void
BView::FillRect(BRect rect)
{
	if (Painter* painter = ViewData::PainterOf(this))
		painter->FillRect(rect);
}


void
BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius)
{
	if (Painter* painter = ViewData::PainterOf(this))
		painter->StrokeRoundRect(rect, Radius(xRadius, yRadius));
}


void
BView::FillRoundRect(BRect rect, float xRadius, float yRadius)
{
	if (Painter* painter = ViewData::PainterOf(this))
		painter->FillRoundRect(rect, Radius(xRadius, yRadius));
}


void
BView::StrokeEllipse(BRect rect)
{
	if (Painter* painter = ViewData::PainterOf(this))
		painter->StrokeEllipse(rect);
}


void
BView::FillEllipse(BRect rect)
{
	if (Painter* painter = ViewData::PainterOf(this))
		painter->FillEllipse(rect);
}


void
BView::DrawString(const char* string, BPoint baseline)
{
	Painter* painter = ViewData::PainterOf(this);
	if (painter == nullptr || string == NULL)
		return;
	painter->DrawString(string, baseline);
	fViewData->fPenLocation = baseline + BPoint(BPrivate::PlainStringWidth(string), 0);
}


void
BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	Painter* painter = ViewData::PainterOf(this);
	if (painter != nullptr && bitmap != NULL)
		painter->DrawBitmap(BPrivate::DrawableBits(*bitmap), where);
}


void
BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	Painter* painter = ViewData::PainterOf(this);
	if (painter != nullptr && bitmap != NULL)
		painter->DrawBitmap(SourceBits(*bitmap, source), destination);
}
