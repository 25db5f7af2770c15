/*
 * Keeps which part of the screen the window shows, as the offset of its top-left corner. Pointer
 * calls only record a position; ScrollStep turns that into a direction on each axis. Every change
 * of the offset ends in _MoveTo, which holds it inside the sizes last given to SetSizes.
 */
#include "HostView.h"

#include <algorithm>

namespace BPrivate {

void
HostView::SetSizes(int32 screenWidth, int32 screenHeight, int32 windowWidth,
	int32 windowHeight)
{
	fScreenWidth = std::max(screenWidth, int32(0));
	fScreenHeight = std::max(screenHeight, int32(0));
	// No larger than the screen, so that the upper limits in _MoveTo never fall below zero, as
	// std::clamp requires.
	fWindowWidth = std::clamp(windowWidth, int32(0), fScreenWidth);
	fWindowHeight = std::clamp(windowHeight, int32(0), fScreenHeight);
	// Moving to the same place pulls the view back inside the new sizes.
	_MoveTo(fLeft, fTop);
}


void
HostView::PointerAt(float x, float y)
{
	fPointerInside = true;
	fPointerX = x;
	fPointerY = y;
}


void
HostView::PointerLeft()
{
	fPointerInside = false;
}


bool
HostView::Scrolling() const
{
	return fPointerInside
		&& (_Direction(fPointerX, fWindowWidth, fLeft, fScreenWidth) != 0
			|| _Direction(fPointerY, fWindowHeight, fTop, fScreenHeight) != 0);
}


bool
HostView::ScrollStep()
{
	if (!fPointerInside)
		return false;
	return _MoveTo(fLeft + kScrollStep * _Direction(fPointerX, fWindowWidth, fLeft, fScreenWidth),
		fTop + kScrollStep * _Direction(fPointerY, fWindowHeight, fTop, fScreenHeight));
}


bool
HostView::Wheel(int32 right, int32 down)
{
	return _MoveTo(fLeft + right * kWheelStep, fTop + down * kWheelStep);
}


// -1 towards the start, 1 towards the end, 0 where the pointer is away from both edges or
// the view already shows that end of the screen.
int32
HostView::_Direction(float pointer, int32 window, int32 origin, int32 screen) const
{
	if (pointer < kEdge && origin > 0)
		return -1;
	// A 400 pixel window on a 1000 pixel screen scrolls from pointer 384 on, until the origin is
	// 600.
	if (pointer >= window - kEdge && origin + window < screen)
		return 1;
	return 0;
}


bool
HostView::_MoveTo(int32 left, int32 top)
{
	left = std::clamp(left, int32(0), fScreenWidth - fWindowWidth);
	top = std::clamp(top, int32(0), fScreenHeight - fWindowHeight);
	bool moved = left != fLeft || top != fTop;
	fLeft = left;
	fTop = top;
	return moved;
}

}	// namespace BPrivate
