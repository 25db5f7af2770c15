// Shape predicates for the canvas, and ways to combine them.
#ifndef BIVISOR_TOOLS_SHAPES_H
#define BIVISOR_TOOLS_SHAPES_H

#include "Canvas.h"

#include <utility>
#include <vector>

using Point = std::pair<double, double>;

Shape RoundedRect(double left, double top, double right, double bottom, double radius);
Shape Ellipse(double centerX, double centerY, double radiusX, double radiusY);
Shape Circle(double centerX, double centerY, double radius);
// Even-odd rule, so a polygon may be given in either winding.
Shape Polygon(std::vector<Point> corners);

Shape Intersect(Shape a, Shape b);
Shape Minus(Shape a, Shape b);
Shape Unite(Shape a, Shape b);

#endif
