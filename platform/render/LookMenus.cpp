// The menu bar and open menus: their layout, which the server's menu tracking shares, and
// their drawing.
#include "Look.h"

#include "LookColors.h"
#include "LookPrivate.h"
#include "TextMetrics.h"

#include <algorithm>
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
ItemHeight(const MenuItemLook& item)
{
	return item.separator ? kSeparatorHeight : LookLineHeight(kPlainFont) + 2;
}


float
MenuWidth(const std::vector<MenuItemLook>& items, float minWidth)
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
DrawCheckMark(Painter& painter, BRect item, bool enabled)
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
DrawSeparator(Painter& painter, BRect item)
{
	float y = std::floor(item.top + item.Height() / 2);
	painter.SetHighColor(kBevelShadow);
	painter.StrokeLine(BPoint(item.left + 2, y), BPoint(item.right - 2, y));
	painter.SetHighColor(kBevelLight);
	painter.StrokeLine(BPoint(item.left + 2, y + 1), BPoint(item.right - 2, y + 1));
}


void
DrawItem(Painter& painter, BRect frame, const MenuItemLook& item, bool highlighted)
{
	if (item.separator) {
		DrawSeparator(painter, frame);
		return;
	}
	if (highlighted && item.enabled) {
		painter.SetHighColor(kMenuHighlight);
		painter.FillRect(frame);
	}
	if (item.marked)
		DrawCheckMark(painter, frame, item.enabled);
	LookLabel(painter, item.label.c_str(),
		BPoint(frame.left + kMarkSpace, LookCenteredBaseline(frame, kPlainFont)), item.enabled,
		false);
}


void
DrawShadow(Painter& painter, BRect bounds)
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

// The first of the frames, stacked top to bottom, whose bottom is at or below y.
int32
FirstEndingBelow(const std::vector<BRect>& frames, float y)
{
	auto found = std::lower_bound(frames.begin(), frames.end(), y,
		[](const BRect& frame, float value) { return frame.bottom < value; });
	return int32(found - frames.begin());
}

}	// namespace


float
MenuBarHeight()
{
	return LookLineHeight(kPlainFont) + 3;
}


// Gives one frame per title, in the same order, with no gaps between them. With bar.left at 0, a
// label 30 wide makes a title 46 wide from 2 to 47, and the next starts at 48. Frames are not cut
// at the bar's right edge.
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
		// Frames and titles share an index; a highlighted value of -1 matches no title.
		if (int32(i) == highlighted && title.enabled) {
			painter.SetHighColor(kMenuHighlight);
			painter.FillRect(frames[i]);
		}
		BPoint baseline(frames[i].left + kBarTitlePadding,
			LookCenteredBaseline(bounds, kPlainFont));
		LookLabel(painter, title.label.c_str(), baseline, title.enabled, false);
	}
}


MenuLayout
MeasureMenu(std::vector<MenuItemLook> items, float minWidth)
{
	MenuLayout layout;
	layout.items = std::move(items);
	float right = MenuWidth(layout.items, minWidth) - 1;
	float top = kMenuBorder + kMenuPadding;
	layout.itemFrames.reserve(layout.items.size());
	for (const MenuItemLook& item : layout.items) {
		float height = ItemHeight(item);
		layout.itemFrames.push_back(BRect(kMenuBorder, top, right - kMenuBorder, top + height - 1));
		top += height;
	}
	layout.bounds = BRect(0, 0, right, top + kMenuPadding + kMenuBorder - 1);
	return layout;
}


int32
MenuLayout::ItemAt(BPoint where) const
{
	int32 index = FirstEndingBelow(itemFrames, where.y);
	if (size_t(index) >= itemFrames.size() || !itemFrames[size_t(index)].Contains(where))
		return -1;
	return items[size_t(index)].separator ? -1 : index;
}


void
DrawMenu(Painter& painter, BPoint where, const MenuLayout& layout, int32 highlighted)
{
	BRect bounds = layout.bounds.OffsetByCopy(where.x, where.y);
	if (!bounds.IsValid())
		return;
	DrawShadow(painter, bounds);
	painter.SetHighColor(kMenuFace);
	painter.FillRect(bounds);
	painter.SetHighColor(kMenuOutline);
	painter.StrokeRect(bounds);
	LookBevel(painter, bounds.InsetByCopy(1, 1), kBevelLight, kMenuFace);

	painter.PushState();
	painter.Translate(bounds.LeftTop());
	painter.ClipTo(layout.bounds.InsetByCopy(1, 1));
	BRect shown = painter.ClipBounds();
	if (shown.IsValid()) {
		for (size_t i = size_t(FirstEndingBelow(layout.itemFrames, shown.top));
				i < layout.items.size() && layout.itemFrames[i].top <= shown.bottom; i++)
			DrawItem(painter, layout.itemFrames[i], layout.items[i], int32(i) == highlighted);
	}
	painter.PopState();
}

}	// namespace BPrivate
