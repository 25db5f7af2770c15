// A point in the platform's coordinates.
#ifndef _POINT_H
#define _POINT_H

#include <SupportDefs.h>

// Holds an x, y pair of floats, usable as a position or an offset, with arithmetic done on each
// coordinate separately.
class BPoint {
public:
	float x;
	float y;

	constexpr BPoint() : x(0), y(0) {}
	constexpr BPoint(float px, float py) : x(px), y(py) {}

	BPoint operator+(BPoint other) const { return BPoint(x + other.x, y + other.y); }
	BPoint operator-(BPoint other) const { return BPoint(x - other.x, y - other.y); }
	BPoint& operator+=(BPoint other) { x += other.x; y += other.y; return *this; }
	BPoint& operator-=(BPoint other) { x -= other.x; y -= other.y; return *this; }
	// Compares exactly, without tolerance: coordinates rounded differently are unequal, and NaN
	// never equals itself.
	bool operator==(BPoint other) const { return x == other.x && y == other.y; }
	bool operator!=(BPoint other) const { return !(*this == other); }
};

#endif
