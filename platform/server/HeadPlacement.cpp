#include "HeadPlacement.h"

#include "support/ModeFlags.h"

#include <algorithm>

namespace BPrivate {

namespace {

BRect
DesktopOf(const display_mode& mode)
{
	return BRect(0, 0, float(mode.virtual_width) - 1, float(mode.virtual_height) - 1);
}


float
Overlap(BRect a, BRect b)
{
	BRect common = a & b;
	return common.IsValid() ? (common.Width() + 1) * (common.Height() + 1) : 0;
}


// The shift along one axis that brings [low, high] inside [spanLow, spanHigh].
float
Shift(float low, float high, float spanLow, float spanHigh)
{
	if (high - low > spanHigh - spanLow)
		return spanLow - low;
	if (low < spanLow)
		return spanLow - low;
	if (high > spanHigh)
		return spanHigh - high;
	return 0;
}

}	// namespace


std::vector<BPoint>
HeadOrigins(const display_mode& mode)
{
	float width = mode.timing.h_display;
	switch (mode.flags & kHeadModeMask) {
		case kHeadModeClone:
			return {BPoint(0, 0), BPoint(0, 0)};
		case kHeadModeDual:
			return {BPoint(0, 0), BPoint(width, 0)};
		case kHeadModeSwitch:
			return {BPoint(width, 0), BPoint(0, 0)};
		default:
			return {BPoint(0, 0)};
	}
}


std::vector<BRect>
HeadAreas(const display_mode& mode)
{
	std::vector<BRect> areas;
	BRect desktop = DesktopOf(mode);
	for (BPoint origin : HeadOrigins(mode)) {
		BRect head(origin.x, origin.y, origin.x + mode.timing.h_display - 1,
			origin.y + mode.timing.v_display - 1);
		BRect shown = head & desktop;
		if (shown.IsValid())
			areas.push_back(shown);
	}
	return areas;
}


BRect
HeadAreaHolding(const display_mode& mode, BRect frame)
{
	std::vector<BRect> areas = HeadAreas(mode);
	if (areas.empty())
		return DesktopOf(mode);
	BPoint centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	for (BRect area : areas) {
		if (area.Contains(centre))
			return area;
	}
	// The first of equals wins, so a frame on no head goes to the primary's.
	return *std::max_element(areas.begin(), areas.end(),
		[frame](BRect a, BRect b) { return Overlap(a, frame) < Overlap(b, frame); });
}


BPoint
ReachableLeftTop(const display_mode& mode, BRect content, BRect outer)
{
	std::vector<BRect> areas = HeadAreas(mode);
	if (areas.empty())
		return content.LeftTop();
	BRect span = areas.front();
	for (BRect area : areas)
		span = span | area;
	return content.LeftTop() + BPoint(Shift(outer.left, outer.right, span.left, span.right),
		Shift(outer.top, outer.bottom, span.top, span.bottom));
}

}	// namespace BPrivate
