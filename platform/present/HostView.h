// The part of a presented screen that a host window shows, pixel for pixel: when the screen is
// larger than the host has room for, the window shows a view of it that follows the pointer.
// While the pointer rests within kEdge pixels of a window edge with more screen beyond it, the
// view scrolls that way by kScrollStep pixels each kScrollInterval; the wheel scrolls it too.
// The view always lies inside the screen. Plain data for the presenter's thread.
#ifndef BIVISOR_PRESENT_HOST_VIEW_H
#define BIVISOR_PRESENT_HOST_VIEW_H

#include <Rect.h>
#include <SupportDefs.h>

#include <chrono>

namespace BPrivate {

class HostView {
public:
	static constexpr int32 kEdge = 16;
	static constexpr int32 kScrollStep = 24;
	static constexpr std::chrono::milliseconds kScrollInterval{16};
	static constexpr int32 kWheelStep = 48;

	// The screen's size, and the window's, which is no larger than the screen.
	void SetSizes(int32 screenWidth, int32 screenHeight, int32 windowWidth, int32 windowHeight);
	// The screen point shown at the window's top-left.
	BPoint Origin() const { return BPoint(float(fLeft), float(fTop)); }
	// The screen point under a point of the window.
	BPoint ScreenPoint(float x, float y) const { return BPoint(x + fLeft, y + fTop); }

	void PointerAt(float x, float y);
	void PointerLeft();
	// Whether the pointer rests at an edge the view can still scroll towards.
	bool Scrolling() const;
	// One step towards the edge the pointer rests at; whether the view moved.
	bool ScrollStep();
	// Scrolls by whole wheel notches (positive: right and down); whether the view moved.
	bool Wheel(int32 right, int32 down);

private:
	int32 _Direction(float pointer, int32 window, int32 origin, int32 screen) const;
	bool _MoveTo(int32 left, int32 top);

	int32 fScreenWidth = 0;
	int32 fScreenHeight = 0;
	int32 fWindowWidth = 0;
	int32 fWindowHeight = 0;
	int32 fLeft = 0;
	int32 fTop = 0;
	bool fPointerInside = false;
	float fPointerX = 0;
	float fPointerY = 0;
};

}	// namespace BPrivate

#endif
