// Where windows go with respect to the heads: the part of the desktop each head shows (the
// split the composer makes), the head that holds a window, and where a window goes so that
// it stays reachable after a mode change, as a desktop moves windows back onto its screen.
// Pure functions; any thread.
#ifndef BIVISOR_SERVER_HEAD_PLACEMENT_H
#define BIVISOR_SERVER_HEAD_PLACEMENT_H

#include <Accelerant.h>
#include <Point.h>
#include <Rect.h>

#include <vector>

namespace BPrivate {

// The top-left of the part of the desktop each head shows, primary first: single one head
// at the origin, clone two heads at the origin, dual the primary at the left and the
// secondary one display further, switch the same two exchanged.
std::vector<BPoint> HeadOrigins(const display_mode& mode);

// The part of the desktop each head shows, primary first, clipped to the desktop; a head
// that shows nothing of the desktop is left out.
std::vector<BRect> HeadAreas(const display_mode& mode);

// The head area that holds a frame: the one with the frame's centre, else the one the frame
// overlaps most, else the primary's. The whole desktop when no head shows any of it.
BRect HeadAreaHolding(const display_mode& mode, BRect frame);

// Where a window's content goes (its top-left) so that the window, decoration included
// (`outer`, around `content`), lies on the heads: unchanged when it does, else moved along
// each axis just far enough, or to the heads' top-left edge where it is larger than they
// are, so that its tab and close box stay in reach.
BPoint ReachableLeftTop(const display_mode& mode, BRect content, BRect outer);

}	// namespace BPrivate

#endif
