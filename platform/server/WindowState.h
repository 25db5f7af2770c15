// What the display server knows of a window: a plain copy of its title, frame, menus and view
// tree, published by the window's thread whenever it gives up its lock. The server routes input
// with it, the automation finds controls and writes its dump from it, and nobody has to lock a
// window (which may be busy for seconds inside a handler) to look at it.
#ifndef BIVISOR_SERVER_WINDOW_STATE_H
#define BIVISOR_SERVER_WINDOW_STATE_H

#include "render/Pixmap.h"

#include <Rect.h>
#include <SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

namespace BPrivate {

struct ItemState {
	std::string label;
	bool separator = false;
	bool enabled = true;
	bool marked = false;
	uint32 code = 0;				// the item's message code, 0 without a message
	const void* submenu = nullptr;	// the menu the item opens, only to be compared
	BRect screenFrame;				// where a menu bar shows the item; invalid elsewhere
};

struct MenuState {
	const void* id = nullptr;		// the menu object, only to be handed back to its window
	std::string label;
	bool enabled = true;
	bool radioMode = false;
	bool byKeyboard = false;		// opened with a key: it starts at an item (OpenMenu.h)
	std::vector<ItemState> items;
};

struct ViewState {
	std::string className;			// "BView", "BBox", "BButton", "BMenuField" ...
	std::string name;
	BRect frame;					// in the parent's coordinates
	BRect screenFrame;				// the whole frame in screen coordinates
	BRect visibleScreenFrame;		// the part not clipped by ancestors or the window; may be invalid
	bool hidden = false;
	bool hasBitmap = false;
	std::string bitmap;				// source name of the view bitmap
	bool navigable = false;
	bool focused = false;

	bool isControl = false;
	std::string label;
	int32 value = 0;
	bool enabled = true;

	bool isMenuField = false;		// label and enabled above; also these:
	std::string shown;
	float divider = 0;
	MenuState menu;
	BRect menuScreenFrame;			// the pop-up box right of the divider

	bool isMenuBar = false;
	std::vector<MenuState> menus;	// a bar's menus in bar order

	std::vector<ViewState> children;
};

struct WindowState {
	std::string title;
	std::string kind = "window";	// "window" or "alert"
	bool visible = false;
	BRect frame;					// content area in screen coordinates
	std::vector<MenuState> menus;	// the key menu bar's menus, [] without a bar
	std::vector<ViewState> views;	// top-level views in child order

	// Filled in by the server for the automation, never by the window: its thread has left
	// input waiting too long, and the busy pointer shows over it.
	bool busy = false;

	std::string text;				// alerts only
	std::vector<std::string> buttons;
	int32 alertType = 0;

	// The window's last finished frame (content area only), drawn on its own thread; null
	// until it first draws. A new pointer means new pixels.
	std::shared_ptr<const Pixmap> contents;
	// Where these contents differ from the ones the window published before them, in content
	// coordinates; none when that is not known, and then they may differ anywhere.
	std::vector<BRect> contentsChanged;
};

}	// namespace BPrivate

#endif
