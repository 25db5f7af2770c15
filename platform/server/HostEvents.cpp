// What a host that shows each window by itself tells the server of its windows: the focus
// it gave or took, a move by its window manager or the user, a request to close.
#include "InputRouter.h"

#include "ServerMessages.h"

#include <AppDefs.h>
#include <Message.h>

namespace BPrivate {

// Losing the focus closes the window's open menu, as on any desktop. A close request goes
// only to a window that has a close box to click.
bool
InputRouter::_HostEvent(const InputEvent& event)
{
	StackedWindow* window = fWindows.Find(event.window);
	if (window == nullptr)
		return false;
	switch (event.kind) {
		case InputEvent::kWindowActivated:
			fWindows.BringToFront(event.window);
			fWindows.Activate(event.window);
			return true;
		case InputEvent::kWindowDeactivated:
			if (!fMenu || fMenu->token != event.window)
				return false;
			DismissMenu();
			return true;
		case InputEvent::kWindowMoved:
			window->client->PostFromServer(MakeWindowMoved(event.where));
			return false;
		case InputEvent::kCloseRequested:
			if (HasTab(window->state))
				window->client->PostFromServer(new BMessage(B_QUIT_REQUESTED));
			return false;
		default:
			return false;
	}
}

}	// namespace BPrivate
