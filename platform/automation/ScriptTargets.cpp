/*
 * Searches snapshots of windows, view trees and open menus for what a script command names.
 * Windows are chosen by visibility and kind; within one, FindView walks the views with a test that
 * differs by target, and the first match wins. The pointers returned lead into the snapshots
 * passed in, so the caller must keep those alive and unchanged while it uses them.
 */
#include "ScriptTargets.h"

#include "render/Look.h"

#include <cmath>
#include <functional>

namespace BPrivate {

namespace {

typedef std::function<bool(const ViewState&)> ViewTest;


bool
IsVisible(const ViewState& view)
{
	// A view that is not hidden may still have no valid visible frame, and then there is no point
	// on it to click.
	return !view.hidden && view.visibleScreenFrame.IsValid();
}


const ViewState*
FindView(const std::vector<ViewState>& views, const ViewTest& test)
{
	for (const ViewState& view : views) {
		// Skips the whole subtree, whatever its children's own flags say. A view that only fails
		// the test still has its children searched.
		if (view.hidden)
			continue;
		if (test(view))
			return &view;
		if (const ViewState* found = FindView(view.children, test))
			return found;
	}
	return nullptr;
}

}	// namespace


BPoint
Centre(BRect rect)
{
	// Rounds down, also below zero: edges 10 and 21 give 15, edges -3 and 0 give -2.
	return BPoint(std::floor((rect.left + rect.right) / 2),
		std::floor((rect.top + rect.bottom) / 2));
}


std::vector<const WindowState*>
SearchOrder(const std::vector<WindowSnapshot>& windows)
{
	std::vector<const WindowState*> order;
	// Two passes keep the given order within each group: a window A, an alert B and a window C
	// come out as B, A, C.
	for (bool alerts : {true, false}) {
		for (const WindowSnapshot& window : windows) {
			if (window.state.visible && (window.state.kind == "alert") == alerts)
				order.push_back(&window.state);
		}
	}
	return order;
}


const WindowState*
FrontProgramWindow(const std::vector<WindowSnapshot>& windows)
{
	for (const WindowSnapshot& window : windows) {
		if (window.state.visible && window.state.kind != "alert")
			return &window.state;
	}
	return nullptr;
}


const WindowSnapshot*
FrontAlert(const std::vector<WindowSnapshot>& windows)
{
	for (const WindowSnapshot& window : windows) {
		if (window.state.visible && window.state.kind == "alert")
			return &window;
	}
	return nullptr;
}


const ViewState*
FindControl(const WindowState& window, const std::string& text)
{
	return FindView(window.views, [&](const ViewState& view) {
		// Label and name rank equally, so a view named `text` wins over a later one labelled with
		// it.
		return (view.isControl || view.isMenuField) && IsVisible(view)
			&& (view.label == text || view.name == text);
	});
}


const ViewState*
FindMenuField(const WindowState& window, const std::string& text)
{
	return FindView(window.views, [&](const ViewState& view) {
		return view.isMenuField && IsVisible(view) && (view.label == text || view.name == text);
	});
}


const ViewState*
FindAlertButton(const WindowState& alert, const std::string& label)
{
	return FindView(alert.views, [&](const ViewState& view) {
		return view.isControl && IsVisible(view) && view.label == label;
	});
}


// The titles are laid out by the drawing layer's rule for the bar, so the frame is where the
// title is drawn and where the bar's own hit test finds it.
BRect
MenuTitleFrame(const WindowState& window, const std::string& title)
{
	const ViewState* bar = FindView(window.views,
		[](const ViewState& view) { return view.isMenuBar && IsVisible(view); });
	if (bar == nullptr)
		return BRect();
	std::vector<MenuItemLook> titles;
	for (const MenuState& menu : bar->menus)
		titles.push_back({menu.label, false, menu.enabled, false});
	std::vector<BRect> frames = MenuBarTitleFrames(bar->screenFrame, titles);
	for (size_t i = 0; i < titles.size() && i < frames.size(); i++) {
		// Clipped to the part of the bar that shows. A title wholly outside it gives an invalid
		// rect, which the caller treats like a missing menu.
		if (titles[i].label == title)
			return frames[i] & bar->visibleScreenFrame;
	}
	return BRect();
}


int32
FindMenuItem(const OpenMenu& menu, const std::string& label)
{
	// Separators never match but are counted, since the index is used with the menu's ItemFrame:
	// in Open, separator, Quit, the item Quit is 2.
	for (size_t i = 0; i < menu.menu.items.size(); i++) {
		const ItemState& item = menu.menu.items[i];
		if (!item.separator && item.label == label)
			return int32(i);
	}
	return -1;
}

}	// namespace BPrivate
