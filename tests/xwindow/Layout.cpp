/*
 * Turns a JSON state dump into rectangles on the screen. Window frames are taken as they stand,
 * while view frames are relative to their parent, so offsets are added on the way down the tree.
 * Menu titles, menus and items are instead measured by the BPrivate layout functions from the
 * labels and states in the dump, then moved to the bar's place. What is not found by name ends in
 * an exception, not an empty rectangle.
 */
#include "Layout.h"

#include "render/Look.h"

#include <stdexcept>
#include <vector>

namespace xwindow {

namespace {

BRect
FrameOf(const json& frame)
{
	return BRect(frame.at(0).get<float>(), frame.at(1).get<float>(), frame.at(2).get<float>(),
		frame.at(3).get<float>());
}


// Looks for the view in `views`, whose frames are relative to `origin` and cut by `clip`.
bool
FindVisible(const json& views, BPoint origin, BRect clip, const std::string& name, BRect* found)
{
	// Goes depth first and stops at the first view of that name, so a duplicate later in the tree
	// is not reached.
	for (const json& view : views) {
		BRect frame = FrameOf(view.at("frame")).OffsetByCopy(origin.x, origin.y);
		// The clip narrows at each level: a child from 150 to 250 in a parent that shows 100 to
		// 200 is visible from 150 to 200.
		BRect visible = frame & clip;
		if (view.value("name", "") == name) {
			*found = visible;
			return true;
		}
		// Children are placed from the parent's full frame, not its visible part; otherwise a
		// parent cut at the left or top would shift them.
		if (FindVisible(view.at("children"), frame.LeftTop(), visible, name, found))
			return true;
	}
	return false;
}


BRect
MenuBarFrame(const json& window)
{
	BRect content = ContentFrame(window);
	// Only the window's direct views are searched, so a bar nested deeper is not found.
	for (const json& view : window.at("views")) {
		if (view.value("class", "") == "BMenuBar")
			return FrameOf(view.at("frame")).OffsetByCopy(content.left, content.top);
	}
	throw std::runtime_error("the window has no menu bar");
}


const json&
MenuTitled(const json& window, const std::string& title)
{
	for (const json& menu : window.at("menus")) {
		if (menu.value("label", "") == title)
			return menu;
	}
	throw std::runtime_error("no menu " + title);
}


std::vector<BPrivate::MenuItemLook>
ItemLooks(const json& menu)
{
	std::vector<BPrivate::MenuItemLook> looks;
	for (const json& item : menu.at("items")) {
		// A field left out of the dump means an ordinary item: no separator, enabled, not marked.
		// Separators stay in the list because they take part in the measuring.
		looks.push_back({item.value("label", ""), item.value("separator", false),
			item.value("enabled", true), item.value("marked", false)});
	}
	return looks;
}

}	// namespace


const json&
WindowNamed(const json& dump, const std::string& title)
{
	for (const json& window : dump.at("windows")) {
		if (window.value("title", "") == title)
			return window;
	}
	throw std::runtime_error("no window " + title + " in the dump");
}


BRect
ContentFrame(const json& window)
{
	return FrameOf(window.at("frame"));
}


BRect
VisibleViewFrame(const json& window, const std::string& name)
{
	BRect content = ContentFrame(window);
	BRect found;
	if (!FindVisible(window.at("views"), content.LeftTop(), content, name, &found))
		throw std::runtime_error("no view " + name + " in the dump");
	// A view wholly outside its parents is still found; its rectangle is then not valid.
	return found;
}


BRect
MenuTitleFrame(const json& window, const std::string& title)
{
	std::vector<BPrivate::MenuItemLook> titles;
	for (const json& menu : window.at("menus"))
		titles.push_back({menu.at("label"), false, menu.value("enabled", true), false});
	// All titles are measured together, and a frame belongs to the title with the same index.
	std::vector<BRect> frames = BPrivate::MenuBarTitleFrames(MenuBarFrame(window), titles);
	for (size_t i = 0; i < titles.size() && i < frames.size(); i++) {
		if (titles[i].label == title)
			return frames[i];
	}
	throw std::runtime_error("no title " + title + " in the bar");
}


// The kit opens a bar's menu with its top-left corner below the title's left edge.
BRect
OpenMenuFrame(const json& window, const std::string& title)
{
	BRect bounds = BPrivate::MeasureMenu(ItemLooks(MenuTitled(window, title)), 0).bounds;
	// The bar's bottom row belongs to the bar, so a bottom of 19 moves the menu down by 20.
	return bounds.OffsetByCopy(MenuTitleFrame(window, title).left,
		MenuBarFrame(window).bottom + 1);
}


BRect
OpenMenuItemFrame(const json& window, const std::string& title, const std::string& item)
{
	// Measured with the same arguments as in OpenMenuFrame, so the item frames fit the menu's
	// frame, whose corner is added to them below.
	BPrivate::MenuLayout layout = BPrivate::MeasureMenu(ItemLooks(MenuTitled(window, title)), 0);
	BRect menu = OpenMenuFrame(window, title);
	for (size_t i = 0; i < layout.items.size(); i++) {
		// Separators are passed over, so an item's name cannot match one of them.
		if (!layout.items[i].separator && layout.items[i].label == item)
			return layout.itemFrames[i].OffsetByCopy(menu.left, menu.top);
	}
	throw std::runtime_error("no item " + item + " in the menu " + title);
}


BPoint
Centre(BRect rect)
{
	// Halves are kept: edges 10 and 19 give 14.5.
	return BPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

}	// namespace xwindow
