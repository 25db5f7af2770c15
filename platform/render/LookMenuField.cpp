// Menu fields: a label and the pop-up box that opens the field's menu.
#include "Look.h"

#include "LookColors.h"
#include "LookPrivate.h"
#include "TextMetrics.h"

#include <cmath>

namespace BPrivate {

namespace {

const float kLabelGap = 3;		// between the divider and the box
const float kTextInset = 6;		// left of the shown text inside the box
const float kArrowSpace = 18;	// right of the shown text, holding the arrow
const float kArrowWidth = 7;	// odd: the point is one pixel
const rgb_color kBoxFace = {240, 240, 240, 255};
const rgb_color kBoxOutline = {128, 128, 128, 255};


// A down-pointing arrow drawn row by row, so that it stays sharp at this small size.
void
DrawArrow(Painter& painter, BRect box, bool enabled)
{
	float left = box.right - 5 - kArrowWidth;
	float top = std::floor(box.top + (box.Height() + 1) / 2) - 2;
	painter.SetHighColor(enabled ? kLabelColor : kDisabledLabel);
	for (int32 row = 0; row <= int32(kArrowWidth) / 2; row++) {
		painter.StrokeLine(BPoint(left + row, top + row),
			BPoint(left + kArrowWidth - 1 - row, top + row));
	}
}


void
DrawBox(Painter& painter, BRect box, const MenuFieldLook& look)
{
	BRect outline(box.left, box.top, box.right - 1, box.bottom - 1);
	painter.SetHighColor(look.open ? kMenuHighlight : kBoxFace);
	painter.FillRect(outline);
	painter.SetHighColor(look.enabled ? kBoxOutline : kDisabledOutline);
	painter.StrokeRect(outline);
	if (!look.open)
		LookBevel(painter, outline.InsetByCopy(1, 1), kBevelLight, kPanelColor);
	painter.SetHighColor(kBevelShadow);
	painter.StrokeLine(BPoint(box.right, box.top + 2), box.RightBottom());
	painter.StrokeLine(BPoint(box.left + 2, box.bottom), box.RightBottom());
	DrawArrow(painter, outline, look.enabled);
}

}	// namespace


float
MenuFieldPreferredHeight()
{
	return LookLineHeight(kPlainFont) + 5;
}


BRect
MenuFieldBoxFrame(BRect bounds, float divider, const char* shown)
{
	float left = std::floor(bounds.left + divider + kLabelGap);
	float width = kTextInset + std::ceil(PlainStringWidth(shown)) + kArrowSpace;
	float right = std::min(bounds.right, left + width - 1);
	return BRect(left, bounds.top, std::max(right, left), bounds.bottom);
}


void
DrawMenuField(Painter& painter, BRect bounds, float divider, const char* label,
	const char* shown, const MenuFieldLook& look)
{
	if (!bounds.IsValid())
		return;
	float baseline = LookCenteredBaseline(bounds.InsetByCopy(0, 1), kPlainFont);
	painter.PushState();
	painter.ClipTo(BRect(bounds.left, bounds.top, bounds.left + divider, bounds.bottom));
	LookLabel(painter, label, BPoint(bounds.left + 1, baseline), look.enabled, false);
	painter.PopState();

	BRect box = MenuFieldBoxFrame(bounds, divider, shown);
	if (box.left > bounds.right)
		return;
	DrawBox(painter, box, look);
	painter.PushState();
	painter.ClipTo(BRect(box.left + 2, box.top + 1, box.right - kArrowSpace + 2, box.bottom - 2));
	LookLabel(painter, shown, BPoint(box.left + kTextInset, baseline), look.enabled, false);
	painter.PopState();
}

}	// namespace BPrivate
