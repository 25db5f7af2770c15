/*
 * Builds shapes as functions that tell whether a point is inside. They hold their numbers, corners
 * or operand shapes by value, so a combined shape can outlive its parts and be combined again.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

// Points on the straight edges are inside. In a square from 0 to 10 with radius 2, the point (0.5,
// 0.5) gives 1.5² + 1.5² = 4.5, more than 4, and is cut off.
Shape
RoundedRect(double left, double top, double right, double bottom, double radius)
{
	return [=](double x, double y) {
		if (x < left || x > right || y < top || y > bottom)
			return false;
		// Distance from the rectangle shrunk by the radius decides the corners.
		double dx = std::max({left + radius - x, 0.0, x - (right - radius)});
		double dy = std::max({top + radius - y, 0.0, y - (bottom - radius)});
		return dx * dx + dy * dy <= radius * radius;
	};
}

Shape
Ellipse(double centerX, double centerY, double radiusX, double radiusY)
{
	return [=](double x, double y) {
		// Dividing by the radii, which must not be zero, reduces the test to a unit circle.
		double dx = (x - centerX) / radiusX;
		double dy = (y - centerY) / radiusY;
		return dx * dx + dy * dy <= 1.0;
	};
}

Shape
Circle(double centerX, double centerY, double radius)
{
	return Ellipse(centerX, centerY, radius, radius);
}

Shape
Polygon(std::vector<Point> corners)
{
	return [corners = std::move(corners)](double x, double y) {
		bool inside = false;
		// `j` trails `i` and starts at the last corner, so the closing edge is included.
		for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
			auto [xi, yi] = corners[i];
			auto [xj, yj] = corners[j];
			// Level edges fail the first comparison, so the division never meets a zero height.
			if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
				inside = !inside;
		}
		return inside;
	};
}

Shape
Intersect(Shape a, Shape b)
{
	return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

Shape
Minus(Shape a, Shape b)
{
	return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape
Unite(Shape a, Shape b)
{
	return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}
