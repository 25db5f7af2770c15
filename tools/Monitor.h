// The monitor that every picture and icon of the program shows: a dark bezel with a chin,
// a neck and a foot. Its proportions follow one unit so that the same drawing serves the
// 139-pixel pictures and the 16-pixel icon alike.
#ifndef BIVISOR_TOOLS_MONITOR_H
#define BIVISOR_TOOLS_MONITOR_H

#include "Canvas.h"

struct Box {
	double left;
	double top;
	double right;
	double bottom;

	double CenterX() const { return (left + right) / 2; }
	double CenterY() const { return (top + bottom) / 2; }
};

// The screen inside the bezel: the sides and top are equal, the chin below is deeper.
Box ScreenOf(Box bezel, double unit);

// Draws the monitor whose bezel is the given box, with the stand below it, and fills its
// screen with the paint.
void DrawMonitor(Canvas& canvas, Box bezel, double unit, const Paint& screen);

#endif
