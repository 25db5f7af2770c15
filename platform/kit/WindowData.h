// The private side of BWindow: its frame, title and view tree, what it tracks of focus and the
// mouse, its backing store, its link to the display server, and the services its views reach
// through it.
#ifndef BIVISOR_KIT_WINDOW_DATA_H
#define BIVISOR_KIT_WINDOW_DATA_H

#include "server/DisplayServer.h"
#include "server/WindowState.h"

#include <Window.h>

#include <memory>
#include <string>
#include <vector>

class BApplication;
class BButton;
class BMenu;

namespace BPrivate {

class AlertData;
class Painter;

class WindowData : public WindowClient {
public:
	WindowData(BWindow* window, BRect frame, const char* title, window_type type,
		uint32 flags);

	BWindow* fWindow;
	BApplication* fApplication = NULL;
	const AlertData* fAlert = nullptr;		// set when the window is an alert
	DisplayServer* fServer = nullptr;
	int32 fToken = -1;
	std::string fTitle;
	std::string fKind = "window";
	window_type fType;
	uint32 fFlags;
	BRect fFrame;
	std::vector<BView*> fChildren;
	bool fShown = false;
	bool fHidden = false;
	bool fActive = false;
	BView* fFocus = NULL;
	BView* fMouseDownView = NULL;
	BView* fMouseOverView = NULL;
	BButton* fDefaultButton = NULL;
	BMenuBar* fKeyMenuBar = NULL;
	// The menu of this window that the server has open, shown highlighted by its bar or field;
	// only compared, never followed.
	const BMenu* fOpenMenu = NULL;
	// Something was invalidated since the last drawing.
	bool fNeedsDraw = true;
	// What a resize uncovered or moved since the last drawing, in content coordinates: drawn
	// again over that drawing when nothing was invalidated.
	std::vector<BRect> fDamage;
	// The last finished drawing of the content area: the backing store, handed to the server
	// as it is and never changed afterwards, so the server never sees half-drawn pixels.
	std::shared_ptr<const Pixmap> fContents;
	// Where fContents differ from the drawing before them.
	std::vector<BRect> fContentsChanged;
	// The server was told of the window as shown before its first drawing.
	bool fShownBeforeDrawing = false;
	// A resize is published at the window thread's next pause or unlock, whichever comes
	// first, so that an animation's drawing is done inside the pause between its steps
	// rather than added to it.
	bool fPublishDue = false;

	static WindowData& Of(const BWindow* window) { return *window->fWindowData; }

	// Takes the server's message over and queues it for the window's thread.
	void PostFromServer(BMessage* message) override;

	// Redraws the window if anything was invalidated or its size changed, then tells the
	// server everything it knows of the window, now.
	void Publish();
	// Resizes the content area and moves and resizes the views that follow its edges; the
	// window is published when its thread next pauses or gives up its lock.
	void ResizeBy(float dx, float dy);
	// Called by snooze before it sleeps: publishes the calling thread's window if a resize
	// left that due and the thread holds the window's lock.
	static void PublishBeforePause();
	// Takes the window off the server; later publications go nowhere.
	void Withdraw();
	WindowState Describe() const;

	// Called by the views as they join or leave the window.
	void ViewAttached(BView* view);
	void ViewDetached(BView* view);
	void SetFocus(BView* view);
	void SetDefaultButton(BButton* button, bool isDefault);
	// Asks the server to open a menu of this window with its top-left at a screen point.
	// A menu opened with a key starts with its marked item highlighted.
	void OpenMenu(const BMenu* menu, BPoint screenWhere, bool byKeyboard = false);

	// Input and the server's private messages; false for a message that is not one of them.
	bool DispatchInput(BMessage* message);
	// Whether the message comes of the user's input and the application is quitting, which
	// drops it unhandled.
	bool DropsForQuit(BMessage* message) const;

private:
	// Draws into a new backing store when anything was invalidated or damaged.
	void _Redraw();
	void _DamageResize(const std::vector<BRect>& framesBefore);
	void _DrawAll(Pixmap* target) const;
	void _DrawDamage(Pixmap* target) const;
	void _DrawViewsIn(Painter& painter, BRect area) const;
	void _MenuClosed(BMessage* message);
	void _MouseDown(BMessage* message);
	void _MouseUp(BMessage* message);
	void _MouseMoved(BMessage* message);
	void _KeyDown(BMessage* message);
	void _Navigate(bool backward);
	void _OpenFirstBarMenu();
	void _MenuChosen(BMessage* message);
	bool _OwnsMenu(const void* menu) const;
};

}	// namespace BPrivate

#endif
