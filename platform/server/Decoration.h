// Where a window's decoration lies around its content, for hit testing. The geometry is the
// drawing layer's (render/Look.h), so that a click lands on what is drawn: a border of
// kBorderSize all round, and for ordinary windows a tab above it with the close box. Alerts
// have the border alone. Pure functions; any thread.
#ifndef BIVISOR_SERVER_DECORATION_H
#define BIVISOR_SERVER_DECORATION_H

#include "WindowState.h"

namespace BPrivate {

enum WindowPart {
	kHitNothing,
	kHitContent,
	kHitBorder,
	kHitTab,
	kHitCloseBox
};

bool HasTab(const WindowState& window);
WindowPart HitTest(const WindowState& window, BPoint where);
// Invalid for a window without a tab.
BRect CloseBoxFrame(const WindowState& window);

}	// namespace BPrivate

#endif
