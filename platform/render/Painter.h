// Draws into pixels of a Pixmap's layout with the platform's drawing model: rectangles include both edges, so
// FillRect(BRect(0, 0, 9, 9)) covers 10 x 10 pixels, and 1-pixel strokes run along pixel
// centres, so lines are crisp. Coordinates are whole pixels; fractions are rounded down.
//
// A view draws in its own coordinates: the owner pushes a state, moves the origin to the
// view's top-left and clips to its bounds; PopState restores origin, clip, colours and font.
// Colours are drawn opaque (the platform's copy mode) unless the alpha mode is chosen.
//
// A painter belongs to the thread that made it and must not outlive its pixels; a pixmap
// must not be resized while a painter draws into it.
#ifndef BIVISOR_RENDER_PAINTER_H
#define BIVISOR_RENDER_PAINTER_H

#include "FontCache.h"
#include "Pixmap.h"

#include <GraphicsDefs.h>
#include <Rect.h>

#include <cairo.h>

#include <vector>

namespace BPrivate {

// Pixels of a B_RGB32 bitmap: B, G, R, (unused) bytes, rows bytesPerRow apart.
struct BitmapBits {
	const void* bits = nullptr;
	int32 width = 0;
	int32 height = 0;
	int32 bytesPerRow = 0;
};

enum PaintMode {
	kPaintCopy,		// the high colour replaces what is there; its alpha is ignored
	kPaintAlpha		// the high colour's alpha blends it over what is there
};

class Painter {
public:
	explicit Painter(Pixmap* target);
	explicit Painter(PixelRows target);
	~Painter();
	Painter(const Painter&) = delete;
	Painter& operator=(const Painter&) = delete;

	// B_NO_INIT when there are no pixels or too many to draw on; drawing then does nothing.
	status_t InitCheck() const;

	void PushState();
	void PopState();
	// Moves the origin by an offset in the current coordinates.
	void Translate(BPoint offset);
	// Narrows the clip to a rectangle in the current coordinates; an invalid rect clips all.
	void ClipTo(BRect rect);
	// The smallest rect, in the current coordinates, that holds every pixel the clip lets
	// through; invalid when nothing can be drawn. Lets a caller skip what would be clipped.
	BRect ClipBounds() const;

	void SetHighColor(rgb_color color);
	void SetLowColor(rgb_color color);
	void SetPaintMode(PaintMode mode);
	void SetFont(FontStyle style);

	// Shapes are drawn in the high colour; an invalid rect draws nothing.
	void FillRect(BRect rect);
	void StrokeRect(BRect rect);
	void StrokeLine(BPoint from, BPoint to);
	void FillRoundRect(BRect rect, float radius);
	void StrokeRoundRect(BRect rect, float radius);
	void FillEllipse(BRect rect);
	void StrokeEllipse(BRect rect);
	void FillTriangle(BPoint a, BPoint b, BPoint c);
	// Fills from the top colour on the first row to the bottom colour on the last, within a
	// rect whose corners are rounded by a radius (0 for square corners).
	void FillVerticalGradient(BRect rect, rgb_color top, rgb_color bottom, float radius);
	// Draws UTF-8 text in the current font, its baseline starting at a point.
	void DrawString(const char* text, BPoint baseline);

	// Bitmaps. B_BAD_VALUE for missing or inconsistent pixels (nothing is drawn).
	status_t DrawBitmap(const BitmapBits& bitmap, BPoint where);
	status_t DrawBitmap(const BitmapBits& bitmap, BRect destination);
	// Fills a rect with copies of a bitmap, one of them at the anchor; the B_TILE_BITMAP_X and
	// _Y options repeat it along x, y or both, without them it is drawn once.
	status_t TileBitmap(const BitmapBits& bitmap, BRect rect, BPoint anchor, uint32 options);

private:
	struct State {
		rgb_color high;
		rgb_color low;
		PaintMode mode;
		FontStyle font;
	};

	void _SetSource(rgb_color color);
	void _RectPath(BRect rect, double inset);
	void _RoundRectPath(BRect rect, double radius, double inset);
	void _EllipsePath(BRect rect, double inset);
	cairo_surface_t* _SourceSurface(const BitmapBits& bitmap, std::vector<uint32>* copy) const;

	cairo_surface_t* fSurface;
	cairo_t* fContext;
	State fState;
	std::vector<State> fSaved;
};

}	// namespace BPrivate

#endif
