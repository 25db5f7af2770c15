// Routes one input event at a time, on the server's thread with the server's lock held:
// an open menu takes everything; else, while an alert is on screen, only the frontmost alert
// gets input; else the pointer goes to the window under it and keys to the active window.
//
// A press starts a capture that its release ends: the window that got the press gets the
// moves and the release wherever the pointer goes, a press on a tab drags the window, and a
// press that the menu or a decoration used up swallows everything until the release; so does
// the release of a key that the menu took. A press on a close box acts only on its release
// inside the box, and the box is shown pressed while the pointer holds it there.
// An event that a host tagged with the window it came through goes to that window (the host
// knows what is on top on its desktop); the host's news of focus, moves and close requests
// act on the window they name.
// Messages are posted with the lock held, so a window cannot be removed while one is on its
// way; WindowClient::PostFromServer must only queue.
#ifndef BIVISOR_SERVER_INPUT_ROUTER_H
#define BIVISOR_SERVER_INPUT_ROUTER_H

#include "Decoration.h"
#include "OpenMenu.h"
#include "WindowStack.h"

#include <optional>

namespace BPrivate {

class InputRouter {
public:
	InputRouter(WindowStack& windows, std::optional<OpenMenu>& menu);

	// Returns whether the screen may look different afterwards.
	bool Route(const InputEvent& event);
	// Replaces the open menu, telling the window of the one it replaces that it closed.
	void OpenMenu(BPrivate::OpenMenu menu);
	// Closes the open menu and tells its window (escape, a click outside).
	void DismissMenu();
	void WindowRemoved(int32 token);
	// The window whose close box is held pressed with the pointer inside it, -1 for none.
	int32 PressedCloseBox() const;

private:
	enum CaptureKind {
		kNoCapture, kWindowCapture, kDragCapture, kCloseCapture, kSwallowCapture
	};

	bool _MenuMouse(const InputEvent& event);
	bool _MenuKey(const InputEvent& event);
	const std::vector<ItemState>* _OpenMenuTitles();
	void _RequestTitle(int32 index, bool byKeyboard);
	void _Choose(int32 index);

	bool _MouseDown(const InputEvent& event);
	bool _MouseMoved(const InputEvent& event);
	bool _MouseUp(const InputEvent& event);
	bool _Key(const InputEvent& event);
	bool _HostEvent(const InputEvent& event);
	void _PressWindow(StackedWindow& window, WindowPart part, const InputEvent& event);
	// The window that may take pointer input: the frontmost alert when one is up (null when
	// the event is not for it), else the window the event came through or is over.
	StackedWindow* _PointerTarget(const InputEvent& event);
	void _PostMouse(StackedWindow& window, uint32 what, const InputEvent& event);
	// Posts the user's input, which starts the wait that can make the window busy.
	void _PostInput(StackedWindow& window, BMessage* message);
	int32 _CountClicks(int32 token, BPoint where);

	WindowStack& fWindows;
	std::optional<BPrivate::OpenMenu>& fMenu;
	CaptureKind fCapture = kNoCapture;
	int32 fCaptureToken = -1;
	BPoint fDragOffset;
	bool fInsideCloseBox = false;
	int32 fLastDownToken = -1;
	BPoint fLastDownWhere;
	bigtime_t fLastDownTime = 0;
	int32 fClicks = 0;
	int32 fMenuKeysDown = 0;
	int32 fRequestedTitle = -1;		// the bar title the window was asked to open
};

}	// namespace BPrivate

#endif
