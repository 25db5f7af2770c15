// The display server: four workspaces with their modes and stored defaults, the windows and
// their stacking, input routing, menu tracking, and (with the presentation) the screen.
//
// It runs its own thread, which takes input events from a queue, routes them (to the open
// menu, else to the alert that is up, else to the window under the pointer or the front
// window) and composes the screen. All other calls are synchronous and safe from any thread;
// none of them calls back into a window except by posting a message to its looper.
#ifndef BIVISOR_SERVER_DISPLAY_SERVER_H
#define BIVISOR_SERVER_DISPLAY_SERVER_H

#include "WindowState.h"
#include "card/RestorePoint.h"
#include "present/InputEvent.h"

#include <Accelerant.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

class BMessage;

namespace BPrivate {

// Private codes the server sends to windows.
enum {
	// A menu item was chosen: "menu" (pointer, the MenuState id), "index" (int32).
	kMsgMenuChosen = '_MCH',
	// The open menu was closed without a choice: "menu" (pointer).
	kMsgMenuClosed = '_MCL',
	// The user dragged the window's tab: "where" (point), the content's new top-left on screen.
	kMsgWindowMoved = '_WMV',
	// With a menu of the window's key menu bar open, the user went to another of its titles:
	// "index" (int32), the title whose menu the window opens instead; "keyboard" (int32), 1
	// when the user went there with a key.
	kMsgOpenBarMenu = '_MBO'
};

// Fields of the input messages the server posts to windows:
//   B_MOUSE_DOWN, B_MOUSE_UP, B_MOUSE_MOVED: "where" (point, window coordinates),
//     "screen_where" (point), "buttons" (int32), "modifiers" (int32), "clicks" (int32, downs)
//   B_KEY_DOWN, B_KEY_UP: "bytes" (string), "modifiers" (int32), and for a function key
//     (the byte B_FUNCTION_KEY) "key" (int32, B_F10_KEY)
//   B_QUIT_REQUESTED: a click on the close box

// The side of a window that the server talks to; implemented by the kit's BWindow.
class WindowClient {
public:
	virtual ~WindowClient() = default;
	// Queues a message (the server's copy is taken over) on the window's looper.
	virtual void PostFromServer(BMessage* message) = 0;
};

class DisplayServer {
public:
	virtual ~DisplayServer() = default;

	// Screen and driver requests; each one is traced.
	virtual bool IsValid() = 0;
	virtual status_t GetModeList(std::vector<display_mode>* modes) = 0;
	virtual status_t GetMode(uint32 workspace, display_mode* mode) = 0;
	virtual status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high) = 0;
	virtual status_t SetMode(uint32 workspace, const display_mode& mode, bool makeDefault) = 0;
	// The way back from a tried mode: as SetMode, the card's heads put back in the state it
	// captured when the trial began. A server whose card keeps no more than the mode sets
	// the mode.
	virtual status_t RestoreMode(uint32 workspace, const display_mode& mode, bool makeDefault,
		const RestorePoint& /*point*/)
	{
		return SetMode(workspace, mode, makeDefault);
	}
	// What the last set or way back did to monitors other than the two heads, as the card
	// says it (Card::TakeMovedOutputs); empty when it moved none. Reading it empties it.
	virtual std::string TakeMovedOutputs() { return ""; }
	virtual uint32 CurrentWorkspace() = 0;
	virtual void ActivateWorkspace(uint32 workspace) = 0;
	virtual uint32 CountWorkspaces() = 0;
	// The desktop of the current workspace in screen coordinates (0, 0 at its top-left).
	virtual BRect ScreenFrame() = 0;
	// The part of that desktop shown on the head that holds a frame (the primary's for a
	// frame on no head); a server with one head answers with the whole desktop.
	virtual BRect HeadFrameHolding(BRect) { return ScreenFrame(); }

	// Windows. A window is added hidden when it is made and removed when it is deleted;
	// UpdateWindow replaces what the server knows of it (and traces a frame change, and the
	// first appearance).
	virtual int32 AddWindow(WindowClient* client, const WindowState& state) = 0;
	virtual void UpdateWindow(int32 token, const WindowState& state) = 0;
	virtual void RemoveWindow(int32 token) = 0;
	virtual void ActivateWindow(int32 token) = 0;

	// Opens a menu for a window, its top-left at a screen point. Further input goes to the
	// menu until an item is chosen (kMsgMenuChosen to the window) or it is closed.
	virtual void OpenMenu(int32 token, const MenuState& menu, BPoint where) = 0;

	// Input, from the presentation or the automation; queued for the server's thread.
	virtual void Inject(const InputEvent& event) = 0;
};

}	// namespace BPrivate

#endif
