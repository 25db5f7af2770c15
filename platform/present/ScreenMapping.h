// From a point of a presented screen back to the desktop point it shows, the inverse of the
// server's head layout: a point on a head maps to the desktop point that head shows there
// (for clone both heads map to the same desktop). Pure functions; any thread.
#ifndef BIVISOR_PRESENT_SCREEN_MAPPING_H
#define BIVISOR_PRESENT_SCREEN_MAPPING_H

#include "Presenter.h"

namespace BPrivate {

// A point in the gap between heads or beyond them is taken to the nearest point of the
// nearest head, so that a release dragged off a head still reaches the desktop. Without
// heads the point is returned as it is.
BPoint PresentedToDesktop(const std::vector<PresentedHead>& heads, BPoint where);

}	// namespace BPrivate

#endif
