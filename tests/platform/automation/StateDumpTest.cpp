// The dump's JSON from a hand-made window mirror: every key of the contract, and nothing a
// kind of window or view does not have.
#include "automation/StateDump.h"

#include "support/ModeJson.h"

#include <gtest/gtest.h>

using namespace BPrivate;
using nlohmann::json;

namespace {

// Builds window states by hand, dumps them and compares the JSON, so no server or real window is
// needed. SettingsWindow supplies an ordinary window with a menu, nested views and a picture, and
// is compared as a whole. The other tests look at what differs from it: the extra keys of an
// alert, and the workspaces and window order of a full dump.
ItemState
Item(const std::string& label, bool enabled = true, bool marked = false, uint32 code = 0)
{
	ItemState item;
	item.label = label;
	item.enabled = enabled;
	item.marked = marked;
	item.code = code;
	return item;
}


// Sets just what the dump gives for any view. The rest keeps its defaults, which is where the
// "hidden": false and "bitmap": null of the expected text come from.
ViewState
View(const std::string& className, const std::string& name, BRect frame)
{
	ViewState view;
	view.className = className;
	view.name = name;
	view.frame = frame;
	return view;
}


WindowState
SettingsWindow()
{
	WindowState window;
	window.title = "Bivisor Setup";
	window.visible = true;
	window.frame = BRect(200, 200, 654, 340);
	MenuState file;
	file.label = "File";
	// The dump gives a separator nothing but its own flag: no label, marks or code.
	ItemState separator;
	separator.separator = true;
	file.items = {Item("About", true, false, 1094866260), separator, Item("Close")};
	window.menus = {file};

	ViewState box = View("BBox", "config view", BRect(138, 20, 455, 100));
	// Name and label differ, so a dump that mixed them up would be caught. The button is on and
	// disabled at once, which keeps value and enabled apart.
	ViewState radio = View("BRadioButton", "Single Head", BRect(10, 5, 90, 20));
	radio.isControl = true;
	radio.label = "single";
	radio.value = 1;
	radio.enabled = false;
	// Not marked as a control, so it is dumped with the label, shown text, divider and menu of a
	// field, but without value and enabled.
	ViewState field = View("BMenuField", "Resolution", BRect(10, 30, 200, 50));
	field.isMenuField = true;
	field.label = "Resolution:";
	field.shown = "1024x768";
	// A half is exact in a float, so the number can be compared with the 60.5 of the text without
	// rounding.
	field.divider = 60.5f;
	field.menu.label = "Resolution";
	field.menu.items = {Item("1024x768", true, true, 7)};
	box.children = {radio, field};
	ViewState picture = View("BView", "rightView", BRect(0, 20, 139, 145));
	// A hidden view stays in the dump and is marked as hidden; its picture is given by name.
	picture.hidden = true;
	picture.hasBitmap = true;
	picture.bitmap = "combined6.jpg";
	window.views = {box, picture};
	return window;
}

}	// namespace


TEST(StateDump, WindowWithMenusAndViews)
{
	json window = json(DumpWindow(SettingsWindow()));
	// Objects are equal whatever the order of their keys, but a key too many or too few fails.
	// Frames are left, top, right, bottom. The menu of a field has no "enabled" of its own, unlike
	// those of the window.
	json expected = json::parse(R"({
		"title": "Bivisor Setup", "kind": "window", "visible": true,
		"frame": [200, 200, 654, 340], "busy": false,
		"menus": [{"label": "File", "enabled": true, "items": [
			{"label": "About", "enabled": true, "marked": false, "code": 1094866260},
			{"separator": true},
			{"label": "Close", "enabled": true, "marked": false, "code": 0}]}],
		"views": [
			{"class": "BBox", "name": "config view", "frame": [138, 20, 455, 100],
			 "hidden": false, "bitmap": null, "children": [
				{"class": "BRadioButton", "name": "Single Head", "frame": [10, 5, 90, 20],
				 "hidden": false, "bitmap": null, "children": [],
				 "label": "single", "value": 1, "enabled": false},
				{"class": "BMenuField", "name": "Resolution", "frame": [10, 30, 200, 50],
				 "hidden": false, "bitmap": null, "children": [],
				 "label": "Resolution:", "shown": "1024x768", "divider": 60.5,
				 "menu": {"label": "Resolution", "items": [
					{"label": "1024x768", "enabled": true, "marked": true, "code": 7}]}}]},
			{"class": "BView", "name": "rightView", "frame": [0, 20, 139, 145],
			 "hidden": true, "bitmap": "combined6.jpg", "children": []}]
	})");
	EXPECT_EQ(window, expected) << window.dump(2);
}


TEST(StateDump, AlertsAddTheirTextButtonsAndType)
{
	WindowState alert;
	alert.title = "";
	alert.kind = "alert";
	alert.visible = true;
	alert.frame = BRect(10, 10, 300, 100);
	alert.text = "Keep this mode?";
	alert.buttons = {"OOPS", "OK"};
	alert.alertType = 3;
	json dumped = json(DumpWindow(alert));
	EXPECT_EQ(dumped["text"], "Keep this mode?");
	EXPECT_EQ(dumped["buttons"], json({"OOPS", "OK"}));
	EXPECT_EQ(dumped["alert_type"], 3);
	// An alert without menus and views still has both keys, as empty lists, so a reader need not
	// ask whether they are there. The text goes the other way: other windows lack the key
	// altogether.
	EXPECT_EQ(dumped["menus"], json::array());
	EXPECT_EQ(dumped["views"], json::array());
	EXPECT_FALSE(json(DumpWindow(SettingsWindow())).contains("text"));
}


TEST(StateDump, WorkspacesAndWindowOrder)
{
	display_mode mode = {};
	mode.timing.h_display = 1024;
	mode.virtual_width = 1024;
	display_mode stored = mode;
	// This one difference tells the stored mode from the current one, so a dump that put either in
	// the other's place would fail.
	stored.space = 8;
	// The first workspace has no stored mode, which must come out as null and not as a missing key
	// or a copy of the current mode.
	std::vector<WorkspaceInfo> workspaces = {{mode, std::nullopt}, {mode, stored}};
	WindowState hidden = SettingsWindow();
	hidden.title = "Hidden";
	hidden.visible = false;
	// The first argument is the current workspace, counted from 0. The windows must come out in
	// the order given, the hidden one among them.
	json dump = json(DumpState(1, workspaces, {SettingsWindow(), hidden}));

	EXPECT_EQ(dump["workspace"], 1);
	ASSERT_EQ(dump["workspaces"].size(), 2u);
	EXPECT_EQ(dump["workspaces"][0]["mode"], ModeToJson(mode));
	EXPECT_TRUE(dump["workspaces"][0]["default"].is_null());
	EXPECT_EQ(dump["workspaces"][1]["default"], ModeToJson(stored));
	ASSERT_EQ(dump["windows"].size(), 2u);
	EXPECT_EQ(dump["windows"][0]["title"], "Bivisor Setup");
	EXPECT_EQ(dump["windows"][1]["title"], "Hidden");
	EXPECT_EQ(dump["windows"][1]["visible"], false);
}
