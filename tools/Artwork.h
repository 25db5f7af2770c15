// The program's artwork: the three head-mode pictures and the two icons.
#ifndef BIVISOR_TOOLS_ARTWORK_H
#define BIVISOR_TOOLS_ARTWORK_H

#include "Canvas.h"

enum class Picture {
	kCombined,	// the screen split down the middle, red on the left, blue on the right
	kRed,		// a red screen with a sun
	kBlue		// a blue screen with a crescent moon and stars
};

const int kPictureWidth = 139;
const int kPictureHeight = 117;

Canvas DrawPicture(Picture picture);

// A pair of monitors, one behind the other, on a transparent ground; size 32 or 16.
Canvas DrawIcon(int size);

#endif
