// The window's link to the server and the bookkeeping its views need: which view has the
// focus, which button is the default, which bar is the key menu bar.
#include "WindowData.h"

#include "AlertData.h"
#include "LooperData.h"
#include "MenuData.h"
#include "ViewData.h"

#include <Button.h>
#include <MenuBar.h>

namespace BPrivate {

// Until BWindow's constructor has registered the window, fServer is null and fToken is -1, which
// Publish, Withdraw and OpenMenu take as having no server to talk to.
WindowData::WindowData(BWindow* window, BRect frame, const char* title, window_type type,
	uint32 flags)
	:
	fWindow(window),
	fTitle(title != NULL ? title : ""),
	fType(type),
	fFlags(flags),
	fFrame(frame)
{
}


void
WindowData::PostFromServer(BMessage* message)
{
	if (message != NULL)
		LooperData::Of(fWindow).Enqueue(message, NULL);
}


void
WindowData::Publish()
{
	fPublishDue = false;
	if (fServer == nullptr || fToken < 0)
		return;
	// A window shown for the first time is published once before it draws, so that a host
	// of windows creates and maps it (and its window manager frames it) while it draws.
	if (fShown && fContents == nullptr && !fShownBeforeDrawing) {
		fShownBeforeDrawing = true;
		fServer->UpdateWindow(fToken, Describe());
	}
	if (fShown)
		_Redraw();
	fServer->UpdateWindow(fToken, Describe());
}


void
WindowData::PublishBeforePause()
{
	BWindow* window = dynamic_cast<BWindow*>(LooperData::CurrentLooper());
	if (window == NULL || !Of(window).fPublishDue || !window->IsLocked())
		return;
	Of(window).Publish();
}


void
WindowData::Withdraw()
{
	if (fServer != nullptr && fToken >= 0)
		fServer->RemoveWindow(fToken);
	// With the token back at -1, a second Withdraw or a late Publish returns without reaching the
	// server.
	fToken = -1;
}


WindowState
WindowData::Describe() const
{
	WindowState state;
	state.title = fTitle;
	state.kind = fKind;
	state.visible = fShown && !fHidden;
	state.frame = fFrame;
	if (fKeyMenuBar != NULL)
		state.menus = DescribeBarMenus(*fKeyMenuBar);
	for (const BView* view : fChildren) {
		state.views.emplace_back();
		// The window's frame is the outermost clip, and each view narrows it for its children. In
		// a window spanning x 100 to 300, a view spanning 250 to 350 is visible from 250 to 300.
		ViewData::Describe(view, fFrame, &state.views.back());
	}
	if (fAlert != nullptr)
		fAlert->Describe(&state);
	state.contents = fContents;
	state.contentsChanged = fContentsChanged;
	return state;
}


// The first menu bar to arrive becomes the key menu bar, as on the platform.
void
WindowData::ViewAttached(BView* view)
{
	fNeedsDraw = true;
	if (BMenuBar* bar = dynamic_cast<BMenuBar*>(view); bar != NULL && fKeyMenuBar == NULL)
		fKeyMenuBar = bar;
	if (BButton* button = dynamic_cast<BButton*>(view); button != NULL && button->IsDefault())
		SetDefaultButton(button, true);
}


void
WindowData::ViewDetached(BView* view)
{
	fNeedsDraw = true;
	// The window only borrows these pointers, and its destructor deletes each view right after
	// detaching it, so none may outlast this call.
	if (fFocus == view)
		fFocus = NULL;
	if (fMouseDownView == view)
		fMouseDownView = NULL;
	if (fMouseOverView == view)
		fMouseOverView = NULL;
	if (fDefaultButton == view)
		fDefaultButton = NULL;
	if (fKeyMenuBar == view)
		fKeyMenuBar = NULL;
}


void
WindowData::SetFocus(BView* view)
{
	if (fFocus == view)
		return;
	if (fFocus != NULL)
		fFocus->Invalidate();
	fFocus = view;
	if (view != NULL)
		view->Invalidate();
}


void
WindowData::SetDefaultButton(BButton* button, bool isDefault)
{
	if (!isDefault) {
		if (fDefaultButton == button)
			fDefaultButton = NULL;
		return;
	}
	BButton* previous = fDefaultButton;
	fDefaultButton = button;
	// The new button is already recorded here, so if the old one reports back with isDefault
	// false, it no longer matches and the new default stays.
	if (previous != NULL && previous != button)
		previous->MakeDefault(false);
}


void
WindowData::OpenMenu(const BMenu* menu, BPoint screenWhere, bool byKeyboard)
{
	if (fServer == nullptr || fToken < 0 || menu == NULL)
		return;
	fOpenMenu = menu;
	// The bar or field showing this menu has to be drawn again, highlighted, at the next Publish.
	fNeedsDraw = true;
	MenuState state = DescribeMenu(*menu);
	state.byKeyboard = byKeyboard;
	fServer->OpenMenu(fToken, state, screenWhere);
}

}	// namespace BPrivate
