// A view: a rectangle of a window with a name, follow rules, flags, colours and children.
//
// Frames are in the parent's coordinates. When the parent is resized, each child's edges move
// as its follow rules say. A view belongs to one parent at a time; deleting a view deletes its
// children. Everything here is called with the window locked (or before the window is shown).
//
// The drawing calls (FillRect, StrokeLine, DrawString, DrawBitmap ...) draw into the window's
// backing store in the view's own coordinates, clipped to the view; they only take effect
// inside Draw, which the window calls when it redraws, and are ignored anywhere else. The
// high and low colours and the pen location are kept between calls of Draw.
#ifndef _VIEW_H
#define _VIEW_H

#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>

class BBitmap;
class BMessage;
class BWindow;

namespace BPrivate {
class ViewData;
}

// Transit codes of MouseMoved.
enum {
	B_ENTERED_VIEW = 0,
	B_INSIDE_VIEW = 1,
	B_EXITED_VIEW = 2,
	B_OUTSIDE_VIEW = 3
};

class BView : public BHandler {
public:
	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	virtual ~BView();

	void AddChild(BView* child, BView* before = NULL);
	bool RemoveChild(BView* child);
	bool RemoveSelf();
	BView* Parent() const;
	BWindow* Window() const;
	BView* ChildAt(int32 index) const;
	int32 CountChildren() const;
	BView* FindView(const char* name) const;

	BRect Frame() const;
	BRect Bounds() const;
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);

	uint32 ResizingMode() const;
	void SetResizingMode(uint32 mode);
	uint32 Flags() const;
	void SetFlags(uint32 flags);

	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;

	void SetViewColor(rgb_color color);
	void SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	void SetViewBitmap(const BBitmap* bitmap, uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT,
		uint32 options = B_TILE_BITMAP);
	void ClearViewBitmap();

	void Invalidate();
	void Invalidate(BRect rect);
	virtual void MakeFocus(bool focus = true);
	bool IsFocus() const;

	BPoint ConvertToScreen(BPoint point) const;
	BRect ConvertToScreen(BRect rect) const;
	BPoint ConvertFromScreen(BPoint point) const;
	BRect ConvertFromScreen(BRect rect) const;

	float StringWidth(const char* string) const;

	void SetHighColor(rgb_color color);
	void SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	void SetLowColor(rgb_color color);
	void SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	void MovePenTo(BPoint point);
	void MovePenTo(float x, float y);

	// Shapes in the high colour; a line leaves the pen at its end.
	void StrokeLine(BPoint toPoint);
	void StrokeLine(BPoint start, BPoint end);
	void StrokeRect(BRect rect);
	void FillRect(BRect rect);
	void StrokeRoundRect(BRect rect, float xRadius, float yRadius);
	void FillRoundRect(BRect rect, float xRadius, float yRadius);
	void StrokeEllipse(BRect rect);
	void FillEllipse(BRect rect);
	// Text in the high colour, its baseline starting at a point; the pen ends after it.
	void DrawString(const char* string, BPoint baseline);
	// A bitmap's top-left at a point, or the part `source` of it scaled into `destination`.
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination);

	virtual void Draw(BRect updateRect);
	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);

private:
	friend class BWindow;
	friend class BPrivate::ViewData;

	BPrivate::ViewData* fViewData;
};

#endif
