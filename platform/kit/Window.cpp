// BWindow: a looper with a frame on screen and a tree of views. It is hidden until Show, which
// starts its thread; every message for it, input included, is handled on that thread with the
// window locked. The window tells the display server what it looks like each time its lock is
// given up, and at once when its frame changes, so that a resize inside a handler is seen step
// by step; before it does, it redraws its views if anything was invalidated, on the thread that
// holds its lock. It never changes its own frame unless asked.
//
// The constructor runs on any thread (usually the main one), which holds the window's lock
// until Show; everything else is called with the window locked.
#include "WindowData.h"

#include "ApplicationData.h"
#include "LooperData.h"
#include "Platform.h"
#include "ViewData.h"

#include <Application.h>
#include <View.h>

#include <algorithm>

using BPrivate::Platform;
using BPrivate::ViewData;
using BPrivate::WindowData;

// Our server has one desktop per workspace and shows a window on the current one, so the
// workspace argument is accepted and not kept.
BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32)
	:
	BLooper(title),
	fWindowData(new WindowData(this, frame, title, type, flags))
{
	if (Platform* platform = Platform::Current()) {
		fWindowData->fServer = &platform->Server();
		fWindowData->fToken = fWindowData->fServer->AddWindow(fWindowData,
			fWindowData->Describe());
	}
	fWindowData->fApplication = be_app;
	if (be_app != NULL) {
		be_app->fAppData->Register(this, BPrivate::LooperData::Of(this).fLock,
			type == B_MODAL_WINDOW);
	}
}


BWindow::~BWindow()
{
	_Leave();
	std::vector<BView*>& children = fWindowData->fChildren;
	while (!children.empty()) {
		BView* view = children.back();
		RemoveChild(view);
		delete view;
	}
	delete fWindowData;
}


void
BWindow::Show()
{
	bool first = !fWindowData->fShown;
	if (first) {
		fWindowData->fShown = true;
		if (!IsLocked())
			fWindowData->Publish();
		Run();
	} else if (Lock()) {
		fWindowData->fHidden = false;
		Unlock();
	}
	if (Platform* platform = Platform::Current())
		platform->WindowShown();
}


void
BWindow::Hide()
{
	if (Lock()) {
		fWindowData->fHidden = true;
		Unlock();
	}
}


bool
BWindow::IsHidden() const
{
	return !fWindowData->fShown || fWindowData->fHidden;
}


void
BWindow::Quit()
{
	BLooper::Quit();
}


bool
BWindow::QuitRequested()
{
	return true;
}


void
BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (fWindowData->DropsForQuit(message))
		return;
	if (handler == this && fWindowData->DispatchInput(message))
		return;
	BLooper::DispatchMessage(message, handler);
}


void
BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}


void
BWindow::AddChild(BView* child, BView* before)
{
	if (child == NULL || child->Parent() != NULL || child->Window() != NULL)
		return;
	std::vector<BView*>& children = fWindowData->fChildren;
	children.insert(std::find(children.begin(), children.end(), before), child);
	ViewData::Attach(child, this);
}


bool
BWindow::RemoveChild(BView* child)
{
	std::vector<BView*>& children = fWindowData->fChildren;
	auto found = std::find(children.begin(), children.end(), child);
	if (child == NULL || found == children.end())
		return false;
	children.erase(found);
	ViewData::Detach(child);
	return true;
}


BView*
BWindow::ChildAt(int32 index) const
{
	const std::vector<BView*>& children = fWindowData->fChildren;
	return index >= 0 && index < int32(children.size()) ? children[index] : NULL;
}


int32
BWindow::CountChildren() const
{
	return int32(fWindowData->fChildren.size());
}


BView*
BWindow::FindView(const char* name) const
{
	for (BView* child : fWindowData->fChildren) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return NULL;
}


void
BWindow::ResizeBy(float dx, float dy)
{
	fWindowData->ResizeBy(dx, dy);
}


void
BWindow::ResizeTo(float width, float height)
{
	ResizeBy(width - Frame().Width(), height - Frame().Height());
}


void
BWindow::MoveBy(float dx, float dy)
{
	fWindowData->fFrame.OffsetBy(dx, dy);
	fWindowData->Publish();
}


void
BWindow::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}


void
BWindow::MoveTo(float x, float y)
{
	fWindowData->fFrame.OffsetTo(x, y);
	fWindowData->Publish();
}


BRect
BWindow::Frame() const
{
	return fWindowData->fFrame;
}


BRect
BWindow::Bounds() const
{
	BRect frame = fWindowData->fFrame;
	return BRect(0, 0, frame.Width(), frame.Height());
}


window_type
BWindow::Type() const
{
	return fWindowData->fType;
}


uint32
BWindow::Flags() const
{
	return fWindowData->fFlags;
}


void
BWindow::Activate(bool active)
{
	fWindowData->fActive = active;
	if (active && fWindowData->fServer != nullptr)
		fWindowData->fServer->ActivateWindow(fWindowData->fToken);
}


void
BWindow::_Leave()
{
	if (fWindowData->fApplication != NULL)
		fWindowData->fApplication->fAppData->Unregister(this);
	fWindowData->fApplication = NULL;
	fWindowData->Withdraw();
}


void
BWindow::_WillUnlock()
{
	fWindowData->Publish();
}
