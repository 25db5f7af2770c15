// The window decoration: the border around the content and the yellow tab with the close box
// and the title.
#include "Look.h"

#include "LookColors.h"
#include "LookPrivate.h"
#include "TextMetrics.h"

#include <cmath>

namespace BPrivate {

namespace {

// The server's decoration sizes, as floats for the geometry below.
const float kBorder = kBorderSize;
const float kTab = kTabHeight;
const float kCloseBoxSize = 13;
const float kCloseBoxLeft = 6;		// from the tab's left edge
const float kTitleGap = 8;			// between the close box and the title
const float kTitleRightSpace = 12;
const rgb_color kFrameOutline = {96, 96, 96, 255};
const rgb_color kInactiveOutline = {136, 136, 136, 255};
const rgb_color kTabLightActive = {255, 236, 140, 255};
const rgb_color kTabShadowActive = {200, 150, 0, 255};
const rgb_color kTabLightInactive = {248, 244, 232, 255};
const rgb_color kTabShadowInactive = {180, 174, 152, 255};
const rgb_color kInactiveTitle = {80, 80, 80, 255};


float
TabWidth(const char* title)
{
	return kCloseBoxLeft + kCloseBoxSize + kTitleGap + std::ceil(StringWidth(title, kBoldFont))
		+ kTitleRightSpace;
}


void
DrawBorder(Painter& painter, BRect content, bool active)
{
	BRect outer = content.InsetByCopy(-kBorder, -kBorder);
	painter.SetHighColor(kFrameFace);
	for (float inset = 2; inset < kBorder - 1; inset++)
		painter.StrokeRect(outer.InsetByCopy(inset, inset));
	painter.SetHighColor(active ? kFrameOutline : kInactiveOutline);
	painter.StrokeRect(outer);
	LookBevel(painter, outer.InsetByCopy(1, 1), kBevelLight, kBevelShadow);
	LookBevel(painter, content.InsetByCopy(-1, -1), kBevelShadow, kBevelLight);
}


void
DrawCloseBox(Painter& painter, BRect box, const DecorationLook& look)
{
	rgb_color face = look.active ? kTabActive : kTabInactive;
	rgb_color light = look.active ? kTabLightActive : kTabLightInactive;
	rgb_color shadow = look.active ? kTabShadowActive : kTabShadowInactive;
	LookBevel(painter, box, shadow, light);
	BRect inner = box.InsetByCopy(1, 1);
	if (look.closePressed) {
		painter.SetHighColor(shadow);
		painter.FillRect(inner);
		return;
	}
	painter.FillVerticalGradient(inner, light, face, 0);
	LookBevel(painter, inner, kWhiteColor, shadow);
}


void
DrawTab(Painter& painter, BRect content, const char* title, const DecorationLook& look)
{
	BRect tab = WindowTabFrame(content, title);
	painter.SetHighColor(look.active ? kTabActive : kTabInactive);
	painter.FillRect(tab);
	painter.SetHighColor(look.active ? kFrameOutline : kInactiveOutline);
	painter.StrokeLine(BPoint(tab.left, tab.bottom), tab.LeftTop());
	painter.StrokeLine(tab.LeftTop(), BPoint(tab.right, tab.top));
	painter.StrokeLine(BPoint(tab.right, tab.top), tab.RightBottom());
	painter.SetHighColor(look.active ? kTabLightActive : kTabLightInactive);
	painter.StrokeLine(BPoint(tab.left + 1, tab.bottom), BPoint(tab.left + 1, tab.top + 1));
	painter.StrokeLine(BPoint(tab.left + 1, tab.top + 1), BPoint(tab.right - 1, tab.top + 1));
	painter.SetHighColor(look.active ? kTabShadowActive : kTabShadowInactive);
	painter.StrokeLine(BPoint(tab.right - 1, tab.top + 2), BPoint(tab.right - 1, tab.bottom));

	DrawCloseBox(painter, WindowCloseBoxFrame(content, title), look);

	painter.PushState();
	painter.ClipTo(tab.InsetByCopy(2, 2));
	painter.SetFont(kBoldFont);
	painter.SetHighColor(look.active ? kLabelColor : kInactiveTitle);
	float left = tab.left + kCloseBoxLeft + kCloseBoxSize + kTitleGap;
	painter.DrawString(title, BPoint(left, LookCenteredBaseline(tab.InsetByCopy(0, 1), kBoldFont)));
	painter.PopState();
}

}	// namespace


// The tab's height is added across the full width, even where the tab is narrower than the border.
// DrawWindowDecoration paints nothing in the area to the right of the tab.
BRect
WindowOuterFrame(BRect content, const DecorationLook& look)
{
	BRect outer = content.InsetByCopy(-kBorder, -kBorder);
	if (look.hasTab)
		outer.top -= kTab;
	return outer;
}


// The tab is as wide as its title needs, and never wider than the window's border.
BRect
WindowTabFrame(BRect content, const char* title)
{
	BRect outer = content.InsetByCopy(-kBorder, -kBorder);
	float right = std::min(outer.right, outer.left + TabWidth(title) - 1);
	return BRect(outer.left, outer.top - kTab, right, outer.top - 1);
}


BRect
WindowCloseBoxFrame(BRect content, const char* title)
{
	BRect tab = WindowTabFrame(content, title);
	// In a tab of 21 rows, for example, (21 - 13) / 2 + 1 = 5 rows stay free above the box and 3
	// below it.
	float top = std::floor(tab.top + (kTab - kCloseBoxSize) / 2) + 1;
	return BRect(tab.left + kCloseBoxLeft, top, tab.left + kCloseBoxLeft + kCloseBoxSize - 1,
		top + kCloseBoxSize - 1);
}


void
DrawWindowDecoration(Painter& painter, BRect content, const char* title,
	const DecorationLook& look)
{
	if (!content.IsValid())
		return;
	DrawBorder(painter, content, look.active);
	if (look.hasTab)
		DrawTab(painter, content, title, look);
}

}	// namespace BPrivate
