// Points and rectangles in the platform's coordinates: both edges of a rectangle are inside it.
#ifndef _RECT_H
#define _RECT_H

#include <SupportDefs.h>
#include <Point.h>

// Keeps a rectangle as four independent float edges and computes corners and size from them on
// demand. Nothing orders the edges on construction or in Set, so a caller that may hold reversed
// ones has to ask IsValid.
class BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	// The -1 edges make a default rectangle invalid, since 0 <= -1 fails; four zeros would pass as
	// a valid one.
	constexpr BRect() : left(0), top(0), right(-1), bottom(-1) {}
	constexpr BRect(float l, float t, float r, float b)
		: left(l), top(t), right(r), bottom(b) {}
	constexpr BRect(BPoint leftTop, BPoint rightBottom)
		: left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}

	void Set(float l, float t, float r, float b) { left = l; top = t; right = r; bottom = b; }

	BPoint LeftTop() const { return BPoint(left, top); }
	BPoint RightBottom() const { return BPoint(right, bottom); }

	// A distance between edges, not a pixel count: left 0 and right 9 give 9, yet ten columns are
	// covered.
	float Width() const { return right - left; }
	float Height() const { return bottom - top; }
	int32 IntegerWidth() const;
	int32 IntegerHeight() const;
	bool IsValid() const { return left <= right && top <= bottom; }

	bool Contains(BPoint point) const;
	bool Contains(BRect rect) const;
	bool Intersects(BRect rect) const;

	BRect& OffsetBy(float dx, float dy);
	BRect& OffsetTo(float x, float y);
	BRect& InsetBy(float dx, float dy);
	BRect OffsetByCopy(float dx, float dy) const;
	BRect InsetByCopy(float dx, float dy) const;

	BRect operator&(BRect other) const;
	BRect operator|(BRect other) const;
	bool operator==(BRect other) const;
	bool operator!=(BRect other) const { return !(*this == other); }
};

#endif
