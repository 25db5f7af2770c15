// The platform's look: each element of the interface drawn from a rect and a state, plus the
// metrics that layout needs to agree with the drawing. Views call these from Draw with a
// painter whose origin is their own top-left; the server draws menus and window decorations
// with a painter over the whole screen.
//
// Every function is pure drawing or pure measurement; any thread may call them with its own
// painter. Rects are the platform's, both edges inside.
#ifndef BIVISOR_RENDER_LOOK_H
#define BIVISOR_RENDER_LOOK_H

#include "Painter.h"

#include <Alert.h>
#include <InterfaceDefs.h>

#include <string>
#include <vector>

namespace BPrivate {

// Panels and boxes.
void DrawPanel(Painter& painter, BRect rect);
// A fancy border is etched (a shadow line inside a light one); a plain one is a single
// shadow line; B_NO_BORDER draws nothing. Drawn on the rect's outermost pixels.
void DrawBoxBorder(Painter& painter, BRect bounds, border_style style);

// Buttons. A default button's dark ring takes the outer kDefaultButtonRing pixels of its
// bounds, the face the rest; the kit grows a default button's frame by that much.
constexpr float kDefaultButtonRing = 3;
struct ButtonLook {
	bool enabled = true;
	bool pressed = false;
	bool isDefault = false;
	bool focused = false;
};
void DrawButton(Painter& painter, BRect bounds, const char* label, const ButtonLook& look);
float ButtonPreferredHeight();
float ButtonPreferredWidth(const char* label);

// Radio buttons: the circle at the left, vertically centred on the label, the label right
// of it.
struct RadioLook {
	bool on = false;
	bool enabled = true;
	bool pressed = false;
	bool focused = false;
};
void DrawRadioButton(Painter& painter, BRect bounds, const char* label, const RadioLook& look);
float RadioButtonPreferredHeight();
float RadioButtonPreferredWidth(const char* label);

// Menus. Item frames are in the menu's own coordinates (0, 0 at its top-left).
struct MenuItemLook {
	std::string label;
	bool separator = false;
	bool enabled = true;
	bool marked = false;
};
float MenuBarHeight();
// Title frames left to right in the bar's coordinates, for a bar of the given bounds.
std::vector<BRect> MenuBarTitleFrames(BRect bar, const std::vector<MenuItemLook>& titles);
void DrawMenuBar(Painter& painter, BRect bounds, const std::vector<MenuItemLook>& titles,
	int32 highlighted);
// An open menu measured once, when it opens: its items, its bounds (wide enough for the
// widest label and at least the width asked for) and each item's frame, top to bottom.
// Finding the item under a point and drawing the part that shows cost a search, not a walk
// through every item, so a menu of a hundred thousand items opens as fast as a short one.
struct MenuLayout {
	std::vector<MenuItemLook> items;
	BRect bounds;
	std::vector<BRect> itemFrames;

	// The index of the item under a point, -1 for none (outside, or a separator).
	int32 ItemAt(BPoint where) const;
};
MenuLayout MeasureMenu(std::vector<MenuItemLook> items, float minWidth);
// Draws the menu with its top-left at a point, and its drop shadow in the kMenuShadowSize
// pixels beyond the right and bottom edges; only the items inside the painter's clip are
// drawn.
constexpr float kMenuShadowSize = 2;
void DrawMenu(Painter& painter, BPoint where, const MenuLayout& layout, int32 highlighted);

// Menu fields: the label left of the divider, the pop-up box right of it, as wide as the
// shown text needs and no wider than the field.
struct MenuFieldLook {
	bool enabled = true;
	bool open = false;
};
float MenuFieldPreferredHeight();
BRect MenuFieldBoxFrame(BRect bounds, float divider, const char* shown);
void DrawMenuField(Painter& painter, BRect bounds, float divider, const char* label,
	const char* shown, const MenuFieldLook& look);

// Alerts: the panel with its darker left strip and the icon of the type on it, and the text
// right of the strip. The kit places the buttons below the text and draws them as buttons.
constexpr float kAlertStripWidth = 30;
constexpr float kAlertIconSize = 32;
void DrawAlertBackground(Painter& painter, BRect bounds, alert_type type);
BRect AlertTextFrame(BRect bounds);
void DrawAlertText(Painter& painter, BRect textFrame, const char* text);

// Window decoration around a content frame (screen coordinates): the border of kBorderSize
// on every side and the tab of kTabHeight above the top border, as the server lays them out.
enum {
	kBorderSize = 5,		// border on every side of the content
	kTabHeight = 21			// the tab above the top border
};

struct DecorationLook {
	bool active = true;
	bool hasTab = true;			// alerts are shown with their border alone
	bool closePressed = false;
};
BRect WindowOuterFrame(BRect content, const DecorationLook& look);
BRect WindowTabFrame(BRect content, const char* title);
BRect WindowCloseBoxFrame(BRect content, const char* title);
void DrawWindowDecoration(Painter& painter, BRect content, const char* title,
	const DecorationLook& look);

}	// namespace BPrivate

#endif
