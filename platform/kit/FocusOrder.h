// The order in which Tab visits a window's controls: the order a reader sees them in, not
// the order they were added in, and read with the disabled ones in their places, so that
// what is enabled never changes the order of the rest. Siblings are read in lines, top to
// bottom, and each line left to right, where a line is every sibling that starts above the
// bottom of the ones already in it (so a column of fields beside a column of radio buttons
// is read as one line, the fields first); a view's own children follow it, read the same
// way. A radio group (the radio buttons of one parent) is one stop: the one with the focus,
// else the one turned on, else its first enabled one, and the arrows move within it.
//
// Departure from the real platform, which follows the order of the view tree.
#ifndef BIVISOR_KIT_FOCUS_ORDER_H
#define BIVISOR_KIT_FOCUS_ORDER_H

#include <View.h>

#include <vector>

namespace BPrivate {

// The shown, enabled, navigable views among these and their descendants, in Tab order.
std::vector<BView*> FocusOrder(const std::vector<BView*>& views);

}	// namespace BPrivate

#endif
