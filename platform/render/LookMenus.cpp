// The menu bar and open menus: their layout, which the server's menu tracking shares, and
// their drawing.
#include "Look.h"

#include "LookColors.h"
#include "LookPrivate.h"
#include "TextMetrics.h"

#include <cmath>

namespace BPrivate {

namespace {

const float kBarTitlePadding = 8;		// left and right of a title's label
const float kBarLeftMargin = 2;
const float kMenuBorder = 1;
const float kMenuPadding = 2;			// above the first item and below the last
const float kMarkSpace = 20;			// left of the labels, where marks go
const float kMenuRightSpace = 20;
const float kSeparatorHeight = 7;
const rgb_color kMenuOutline = {136, 136, 136, 255};


float
_ItemHeight(const MenuItemLook& item)
{
	return item.separator ? kSeparatorHeight : LookLineHeight(kPlainFont) + 2;
}


float
_MenuWidth(const std::vector<MenuItemLook>& items, float minWidth)
{
	float widest = 0;
	for (const MenuItemLook& item : items) {
		if (!item.separator)
			widest = std::max(widest, std::ceil(PlainStringWidth(item.label.c_str())));
	}
	float width = 2 * kMenuBorder + kMarkSpace + widest + kMenuRightSpace;
	return std::max(width, std::ceil(minWidth));
}


void
_DrawCheckMark(Painter& painter, BRect item, bool enabled)
{
	float x = item.left + 6;
	float y = std::floor(item.top + (item.Height() + 1) / 2) - 1;
	painter.SetHighColor(enabled ? kLabelColor : kDisabledLabel);
	for (int offset = 0; offset < 2; offset++) {
		painter.StrokeLine(BPoint(x, y + offset), BPoint(x + 2, y + 2 + offset));
		painter.StrokeLine(BPoint(x + 2, y + 2 + offset), BPoint(x + 7, y - 3 + offset));
	}
}


void
_DrawSeparator(Painter& painter, BRect item)
{
	float y = std::floor(item.top + item.Height() / 2);
	painter.SetHighColor(kBevelShadow);
	painter.StrokeLine(BPoint(item.left + 2, y), BPoint(item.right - 2, y));
	painter.SetHighColor(kBevelLight);
	painter.StrokeLine(BPoint(item.left + 2, y + 1), BPoint(item.right - 2, y + 1));
}


void
_DrawItem(Painter& painter, BRect frame, const MenuItemLook& item, bool highlighted)
{
	if (item.separator) {
		_DrawSeparator(painter, frame);
		return;
	}
	if (highlighted && item.enabled) {
		painter.SetHighColor(kMenuHighlight);
		painter.FillRect(frame);
	}
	if (item.marked)
		_DrawCheckMark(painter, frame, item.enabled);
	LookLabel(painter, item.label.c_str(),
		BPoint(frame.left + kMarkSpace, LookCenteredBaseline(frame, kPlainFont)), item.enabled,
		false);
}


void
_DrawShadow(Painter& painter, BRect bounds)
{
	painter.PushState();
	painter.SetPaintMode(kPaintAlpha);
	painter.SetHighColor(kMenuShadow);
	painter.FillRect(BRect(bounds.right + 1, bounds.top + kMenuShadowSize,
		bounds.right + kMenuShadowSize, bounds.bottom + kMenuShadowSize));
	painter.FillRect(BRect(bounds.left + kMenuShadowSize, bounds.bottom + 1,
		bounds.right, bounds.bottom + kMenuShadowSize));
	painter.PopState();
}

}	// namespace


float
MenuBarHeight()
{
	return LookLineHeight(kPlainFont) + 3;
}


std::vector<BRect>
MenuBarTitleFrames(BRect bar, const std::vector<MenuItemLook>& titles)
{
	std::vector<BRect> frames;
	float left = bar.left + kBarLeftMargin;
	for (const MenuItemLook& title : titles) {
		float width = std::ceil(PlainStringWidth(title.label.c_str())) + 2 * kBarTitlePadding;
		frames.push_back(BRect(left, bar.top + 1, left + width - 1, bar.bottom - 1));
		left += width;
	}
	return frames;
}


void
DrawMenuBar(Painter& painter, BRect bounds, const std::vector<MenuItemLook>& titles,
	int32 highlighted)
{
	if (!bounds.IsValid())
		return;
	painter.SetHighColor(kMenuFace);
	painter.FillRect(bounds);
	painter.SetHighColor(kBevelLight);
	painter.StrokeLine(bounds.LeftTop(), BPoint(bounds.right, bounds.top));
	painter.SetHighColor(kBevelShadow);
	painter.StrokeLine(BPoint(bounds.left, bounds.bottom), bounds.RightBottom());

	std::vector<BRect> frames = MenuBarTitleFrames(bounds, titles);
	for (size_t i = 0; i < titles.size(); i++) {
		const MenuItemLook& title = titles[i];
		if (int32(i) == highlighted && title.enabled) {
			painter.SetHighColor(kMenuHighlight);
			painter.FillRect(frames[i]);
		}
		BPoint baseline(frames[i].left + kBarTitlePadding,
			LookCenteredBaseline(bounds, kPlainFont));
		LookLabel(painter, title.label.c_str(), baseline, title.enabled, false);
	}
}


BRect
MenuBounds(const std::vector<MenuItemLook>& items, float minWidth)
{
	float height = 2 * (kMenuBorder + kMenuPadding);
	for (const MenuItemLook& item : items)
		height += _ItemHeight(item);
	return BRect(0, 0, _MenuWidth(items, minWidth) - 1, height - 1);
}


BRect
MenuItemFrame(const std::vector<MenuItemLook>& items, int32 index, float minWidth)
{
	if (index < 0 || size_t(index) >= items.size())
		return BRect();
	float top = kMenuBorder + kMenuPadding;
	for (int32 i = 0; i < index; i++)
		top += _ItemHeight(items[i]);
	float right = _MenuWidth(items, minWidth) - 1 - kMenuBorder;
	return BRect(kMenuBorder, top, right, top + _ItemHeight(items[index]) - 1);
}


int32
MenuItemAt(const std::vector<MenuItemLook>& items, BPoint where, float minWidth)
{
	for (size_t i = 0; i < items.size(); i++) {
		BRect frame = MenuItemFrame(items, int32(i), minWidth);
		if (where.x >= frame.left && where.x <= frame.right && where.y >= frame.top
			&& where.y <= frame.bottom)
			return items[i].separator ? -1 : int32(i);
	}
	return -1;
}


void
DrawMenu(Painter& painter, BRect bounds, const std::vector<MenuItemLook>& items,
	int32 highlighted)
{
	if (!bounds.IsValid())
		return;
	_DrawShadow(painter, bounds);
	painter.SetHighColor(kMenuFace);
	painter.FillRect(bounds);
	painter.SetHighColor(kMenuOutline);
	painter.StrokeRect(bounds);
	LookBevel(painter, bounds.InsetByCopy(1, 1), kBevelLight, kMenuFace);

	painter.PushState();
	painter.Translate(bounds.LeftTop());
	painter.ClipTo(BRect(0, 0, bounds.Width(), bounds.Height()).InsetByCopy(1, 1));
	float width = bounds.Width() + 1;
	for (size_t i = 0; i < items.size(); i++) {
		BRect frame = MenuItemFrame(items, int32(i), width);
		_DrawItem(painter, frame, items[i], int32(i) == highlighted);
	}
	painter.PopState();
}

}	// namespace BPrivate
