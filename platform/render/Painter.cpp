#include "Painter.h"

#include "TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

// Cairo refuses image surfaces beyond this size in either direction.
const int32 kMaxSurfaceSide = 32767;

const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kWhite = {255, 255, 255, 255};


double
Floor(float value)
{
	return std::floor(double(value));
}

}	// namespace


Painter::Painter(Pixmap* target)
	:
	Painter(target != nullptr ? target->Rows() : PixelRows())
{
}


Painter::Painter(PixelRows target)
	:
	fSurface(nullptr),
	fContext(nullptr),
	fState{kBlack, kWhite, kPaintCopy, kPlainFont}
{
	if (target.pixels == nullptr || target.width <= 0 || target.height <= 0
		|| target.width > kMaxSurfaceSide || target.height > kMaxSurfaceSide)
		return;
	fSurface = cairo_image_surface_create_for_data(
		reinterpret_cast<unsigned char*>(target.pixels), CAIRO_FORMAT_ARGB32,
		target.width, target.height, target.width * 4);
	fContext = cairo_create(fSurface);
	cairo_set_scaled_font(fContext, ScaledFont(kPlainFont));
	cairo_set_line_width(fContext, 1);
	cairo_set_line_cap(fContext, CAIRO_LINE_CAP_SQUARE);
	cairo_set_line_join(fContext, CAIRO_LINE_JOIN_MITER);
}


Painter::~Painter()
{
	if (fContext != nullptr) {
		// The context goes before its surface, and the flush makes cairo finish any pending
		// drawing into the pixels.
		cairo_destroy(fContext);
		cairo_surface_flush(fSurface);
		cairo_surface_destroy(fSurface);
	}
}


status_t
Painter::InitCheck() const
{
	return fContext != nullptr ? B_OK : B_NO_INIT;
}


void
Painter::PushState()
{
	// Saved even without a context, so that pushes and pops stay balanced.
	fSaved.push_back(fState);
	if (fContext != nullptr)
		cairo_save(fContext);
}


// An unbalanced pop is ignored rather than undoing the owner's own state.
void
Painter::PopState()
{
	if (fSaved.empty())
		return;
	fState = fSaved.back();
	fSaved.pop_back();
	if (fContext != nullptr) {
		cairo_restore(fContext);
		// Sets the font again from the restored state, so that cairo and fState.font agree.
		cairo_set_scaled_font(fContext, ScaledFont(fState.font));
	}
}


void
Painter::Translate(BPoint offset)
{
	if (fContext != nullptr)
		cairo_translate(fContext, Floor(offset.x), Floor(offset.y));
}


void
Painter::ClipTo(BRect rect)
{
	if (fContext == nullptr)
		return;
	// An invalid rect needs its own case: left 5 and right 2 would make a path of width -2, which
	// cairo still treats as an area. Clips intersect, so only PopState can widen one again.
	if (rect.IsValid())
		_RectPath(rect, 0);
	else
		cairo_rectangle(fContext, 0, 0, 0, 0);
	cairo_clip(fContext);
}


BRect
Painter::ClipBounds() const
{
	if (fContext == nullptr)
		return BRect();
	double left, top, right, bottom;
	cairo_clip_extents(fContext, &left, &top, &right, &bottom);
	if (right <= left || bottom <= top)
		return BRect();
	// Cairo's far edges are exclusive: extents from 0 to 10 become 0 to 9.
	return BRect(std::floor(left), std::floor(top), std::ceil(right) - 1, std::ceil(bottom) - 1);
}


void
Painter::SetHighColor(rgb_color color)
{
	fState.high = color;
}


void
Painter::SetLowColor(rgb_color color)
{
	fState.low = color;
}


void
Painter::SetPaintMode(PaintMode mode)
{
	fState.mode = mode;
}


void
Painter::SetFont(FontStyle style)
{
	fState.font = style;
	if (fContext != nullptr)
		cairo_set_scaled_font(fContext, ScaledFont(style));
}


void
Painter::FillRect(BRect rect)
{
	if (fContext == nullptr || !rect.IsValid())
		return;
	_SetSource(fState.high);
	_RectPath(rect, 0);
	cairo_fill(fContext);
}


void
Painter::StrokeRect(BRect rect)
{
	if (fContext == nullptr || !rect.IsValid())
		return;
	// A rect one pixel wide or high has no inside; filling it is the exact stroke.
	if (Floor(rect.right) - Floor(rect.left) < 2 || Floor(rect.bottom) - Floor(rect.top) < 2) {
		FillRect(rect);
		return;
	}
	_SetSource(fState.high);
	_RectPath(rect, 0.5);
	cairo_stroke(fContext);
}


// Horizontal and vertical lines, a single point included, are the rect they span, which is
// exact; only slanted lines are stroked (antialiased).
void
Painter::StrokeLine(BPoint from, BPoint to)
{
	if (fContext == nullptr)
		return;
	if (Floor(from.x) == Floor(to.x) || Floor(from.y) == Floor(to.y)) {
		FillRect(BRect(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
			std::max(from.y, to.y)));
		return;
	}
	_SetSource(fState.high);
	cairo_move_to(fContext, Floor(from.x) + 0.5, Floor(from.y) + 0.5);
	cairo_line_to(fContext, Floor(to.x) + 0.5, Floor(to.y) + 0.5);
	cairo_stroke(fContext);
}


void
Painter::FillRoundRect(BRect rect, float radius)
{
	if (fContext == nullptr || !rect.IsValid())
		return;
	_SetSource(fState.high);
	_RoundRectPath(rect, radius, 0);
	cairo_fill(fContext);
}


void
Painter::StrokeRoundRect(BRect rect, float radius)
{
	if (fContext == nullptr || !rect.IsValid())
		return;
	_SetSource(fState.high);
	_RoundRectPath(rect, radius, 0.5);
	cairo_stroke(fContext);
}


void
Painter::FillEllipse(BRect rect)
{
	if (fContext == nullptr || !rect.IsValid())
		return;
	_SetSource(fState.high);
	_EllipsePath(rect, 0);
	cairo_fill(fContext);
}


void
Painter::StrokeEllipse(BRect rect)
{
	if (fContext == nullptr || !rect.IsValid())
		return;
	_SetSource(fState.high);
	_EllipsePath(rect, 0.5);
	cairo_stroke(fContext);
}


void
Painter::FillTriangle(BPoint a, BPoint b, BPoint c)
{
	if (fContext == nullptr)
		return;
	_SetSource(fState.high);
	cairo_move_to(fContext, Floor(a.x) + 0.5, Floor(a.y) + 0.5);
	cairo_line_to(fContext, Floor(b.x) + 0.5, Floor(b.y) + 0.5);
	cairo_line_to(fContext, Floor(c.x) + 0.5, Floor(c.y) + 0.5);
	cairo_close_path(fContext);
	cairo_fill(fContext);
}


// The gradient runs between the centres of the first and last rows, so that those rows get
// exactly the two colours.
void
Painter::FillVerticalGradient(BRect rect, rgb_color top, rgb_color bottom, float radius)
{
	if (fContext == nullptr || !rect.IsValid())
		return;
	double y0 = Floor(rect.top) + 0.5;
	double y1 = Floor(rect.bottom) + 0.5;
	cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, std::max(y1, y0 + 1));
	bool opaque = fState.mode == kPaintCopy;
	cairo_pattern_add_color_stop_rgba(gradient, 0, top.red / 255.0, top.green / 255.0,
		top.blue / 255.0, opaque ? 1.0 : top.alpha / 255.0);
	cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.red / 255.0, bottom.green / 255.0,
		bottom.blue / 255.0, opaque ? 1.0 : bottom.alpha / 255.0);
	cairo_set_source(fContext, gradient);
	cairo_pattern_destroy(gradient);
	_RoundRectPath(rect, radius, 0);
	cairo_fill(fContext);
}


void
Painter::DrawString(const char* text, BPoint baseline)
{
	if (fContext == nullptr || text == nullptr || text[0] == '\0')
		return;
	_SetSource(fState.high);
	cairo_move_to(fContext, Floor(baseline.x), Floor(baseline.y));
	cairo_show_text(fContext, ValidUtf8(text).c_str());
	cairo_new_path(fContext);
}


void
Painter::_SetSource(rgb_color color)
{
	double alpha = fState.mode == kPaintCopy ? 1.0 : color.alpha / 255.0;
	cairo_set_source_rgba(fContext, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
		alpha);
}


// Paths are laid on pixel edges: the rect's right and bottom edges are inside it, so the
// path's far side is one pixel beyond them. An inset of half a pixel puts a 1-pixel stroke
// on the centres of the outermost pixels.
void
Painter::_RectPath(BRect rect, double inset)
{
	double left = Floor(rect.left) + inset;
	double top = Floor(rect.top) + inset;
	double right = Floor(rect.right) + 1 - inset;
	double bottom = Floor(rect.bottom) + 1 - inset;
	cairo_rectangle(fContext, left, top, right - left, bottom - top);
}


void
Painter::_RoundRectPath(BRect rect, double radius, double inset)
{
	double left = Floor(rect.left) + inset;
	double top = Floor(rect.top) + inset;
	double right = Floor(rect.right) + 1 - inset;
	double bottom = Floor(rect.bottom) + 1 - inset;
	radius = std::clamp(radius, 0.0, std::min(right - left, bottom - top) / 2);
	cairo_new_sub_path(fContext);
	cairo_arc(fContext, right - radius, top + radius, radius, -M_PI / 2, 0);
	cairo_arc(fContext, right - radius, bottom - radius, radius, 0, M_PI / 2);
	cairo_arc(fContext, left + radius, bottom - radius, radius, M_PI / 2, M_PI);
	cairo_arc(fContext, left + radius, top + radius, radius, M_PI, 3 * M_PI / 2);
	cairo_close_path(fContext);
}


void
Painter::_EllipsePath(BRect rect, double inset)
{
	double left = Floor(rect.left) + inset;
	double top = Floor(rect.top) + inset;
	double width = Floor(rect.right) + 1 - inset - left;
	double height = Floor(rect.bottom) + 1 - inset - top;
	if (width <= 0 || height <= 0)
		return;
	cairo_save(fContext);
	cairo_translate(fContext, left + width / 2, top + height / 2);
	cairo_scale(fContext, width / 2, height / 2);
	cairo_new_sub_path(fContext);
	cairo_arc(fContext, 0, 0, 1, 0, 2 * M_PI);
	cairo_restore(fContext);
}

}	// namespace BPrivate
