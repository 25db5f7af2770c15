/*
 * Names the part of a window under a point by trying content, close box, tab and border in that
 * order, the first match winning.
 */
#include "Decoration.h"

#include "render/Look.h"

namespace BPrivate {

bool
HasTab(const WindowState& window)
{
	return window.kind != "alert";
}


WindowPart
HitTest(const WindowState& window, BPoint where)
{
	if (window.frame.Contains(where))
		return kHitContent;
	if (HasTab(window)) {
		if (CloseBoxFrame(window).Contains(where))
			return kHitCloseBox;
		if (WindowTabFrame(window.frame, window.title.c_str()).Contains(where))
			return kHitTab;
	}
	// Without the tab the outer frame is just the border, so points beside the tab hit nothing.
	DecorationLook look;
	look.hasTab = false;
	if (WindowOuterFrame(window.frame, look).Contains(where))
		return kHitBorder;
	return kHitNothing;
}


BRect
CloseBoxFrame(const WindowState& window)
{
	if (!HasTab(window))
		return BRect();
	return WindowCloseBoxFrame(window.frame, window.title.c_str());
}

}	// namespace BPrivate
