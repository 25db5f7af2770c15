/*
 * Finds the head nearest to a point, pulls the point into its frame and carries its offset there
 * over to the desktop.
 */
#include "ScreenMapping.h"

#include <algorithm>
#include <cmath>

namespace BPrivate {

namespace {

float
DistanceOutside(float value, float low, float high)
{
	return value < low ? low - value : value > high ? value - high : 0;
}

}	// namespace


BPoint
PresentedToDesktop(const std::vector<PresentedHead>& heads, BPoint where)
{
	const PresentedHead* nearest = nullptr;
	float nearestDistance = 0;
	for (const PresentedHead& head : heads) {
		if (!head.frame.IsValid())
			continue;
		float distance = DistanceOutside(where.x, head.frame.left, head.frame.right)
			+ DistanceOutside(where.y, head.frame.top, head.frame.bottom);
		// Only a smaller distance replaces the choice, so the earlier head wins a tie.
		if (nearest == nullptr || distance < nearestDistance) {
			nearest = &head;
			nearestDistance = distance;
		}
	}
	if (nearest == nullptr)
		return where;
	BRect frame = nearest->frame;
	// In a frame from 800 to 1599, x 1700.5 becomes 1599, 799 right of the desktop origin.
	BPoint inside(std::clamp(std::floor(where.x), frame.left, frame.right),
		std::clamp(std::floor(where.y), frame.top, frame.bottom));
	return nearest->desktopOrigin + (inside - frame.LeftTop());
}

}	// namespace BPrivate
