/*
 * Turns snapshots of workspaces and windows into one JSON tree. DumpState hands each window to
 * DumpWindow, which hands its top-level views to DumpView, and that calls itself for the children.
 * The calls share no state, and some keys appear just for certain kinds of view or window.
 */
#include "StateDump.h"

#include "support/Trace.h"
#include "support/ModeJson.h"

namespace BPrivate {

namespace {

// The ordered type keeps keys as inserted, so reordering the assignments below changes the dump's
// text.
typedef nlohmann::ordered_json Json;


Json
FrameJson(BRect frame)
{
	return Json(RectJson(frame));
}


Json
ModeJson(const display_mode& mode)
{
	return Json(ModeToJson(mode));
}


Json
ItemJson(const ItemState& item)
{
	// A separator carries this one key, so readers must test for it before they look for a label.
	if (item.separator)
		return Json{{"separator", true}};
	return Json{{"label", item.label}, {"enabled", item.enabled}, {"marked", item.marked},
		{"code", item.code}};
}


Json
ItemsJson(const MenuState& menu)
{
	// Starting from an explicit array makes an empty menu give [] instead of null.
	Json items = Json::array();
	for (const ItemState& item : menu.items)
		items.push_back(ItemJson(item));
	return items;
}


Json
MenuJson(const MenuState& menu)
{
	return Json{{"label", menu.label}, {"enabled", menu.enabled}, {"items", ItemsJson(menu)}};
}


Json
WorkspaceJson(const WorkspaceInfo& workspace)
{
	// The default key stays when nothing is stored, with null as its value.
	return Json{{"mode", ModeJson(workspace.mode)},
		{"default", workspace.storedDefault ? ModeJson(*workspace.storedDefault) : Json()}};
}

}	// namespace


Json
DumpView(const ViewState& view)
{
	Json json = {{"class", view.className}, {"name", view.name}, {"frame", FrameJson(view.frame)},
		{"hidden", view.hidden}, {"bitmap", view.hasBitmap ? Json(view.bitmap) : Json()}};
	Json children = Json::array();
	for (const ViewState& child : view.children)
		children.push_back(DumpView(child));
	json["children"] = children;
	if (view.isControl) {
		json["label"] = view.label;
		json["value"] = view.value;
		json["enabled"] = view.enabled;
	}
	// A view that is also a control keeps a single label key, assigned the same value again.
	if (view.isMenuField) {
		json["label"] = view.label;
		json["shown"] = view.shown;
		json["divider"] = Json(CoordinateJson(view.divider));
		// Unlike the menus from MenuJson, this one has no enabled key.
		json["menu"] = Json{{"label", view.menu.label}, {"items", ItemsJson(view.menu)}};
	}
	return json;
}


Json
DumpWindow(const WindowState& window)
{
	Json json = {{"title", window.title}, {"kind", window.kind}, {"visible", window.visible},
		{"frame", FrameJson(window.frame)}, {"busy", window.busy}};
	Json menus = Json::array();
	for (const MenuState& menu : window.menus)
		menus.push_back(MenuJson(menu));
	json["menus"] = menus;
	Json views = Json::array();
	for (const ViewState& view : window.views)
		views.push_back(DumpView(view));
	json["views"] = views;
	// An alert adds its keys after the common ones.
	if (window.kind == "alert") {
		json["text"] = window.text;
		json["buttons"] = window.buttons;
		json["alert_type"] = window.alertType;
	}
	return json;
}


Json
DumpState(uint32 currentWorkspace, const std::vector<WorkspaceInfo>& workspaces,
	const std::vector<WindowState>& windows)
{
	Json spaces = Json::array();
	for (const WorkspaceInfo& workspace : workspaces)
		spaces.push_back(WorkspaceJson(workspace));
	Json list = Json::array();
	for (const WindowState& window : windows)
		list.push_back(DumpWindow(window));
	return Json{{"workspace", currentWorkspace}, {"workspaces", spaces}, {"windows", list}};
}

}	// namespace BPrivate
