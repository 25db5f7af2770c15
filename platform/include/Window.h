// A window: a looper with a frame on screen, a title and a tree of views.
//
// Hidden until Show, which puts it on screen and starts its thread; every message for it,
// input included, is handled on that thread with the window locked. A quit request
// (B_QUIT_REQUESTED) calls QuitRequested and, on true, closes and deletes the window. The
// window's frame changes only when the program asks (ResizeBy, MoveTo ...) or the user drags
// its tab; Frame is the content area in screen coordinates.
#ifndef _WINDOW_H
#define _WINDOW_H

#include <InterfaceDefs.h>
#include <Looper.h>
#include <Rect.h>

class BMenuBar;
class BView;

enum window_type {
	B_UNTYPED_WINDOW = 0,
	B_TITLED_WINDOW = 1,
	B_MODAL_WINDOW = 3,
	B_DOCUMENT_WINDOW = 11,
	B_BORDERED_WINDOW = 20,
	B_FLOATING_WINDOW = 21
};

enum {
	B_NOT_MOVABLE = 0x00000001,
	B_NOT_RESIZABLE = 0x00000002,
	B_NOT_H_RESIZABLE = 0x00000004,
	B_NOT_V_RESIZABLE = 0x00000008,
	B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
	B_NOT_CLOSABLE = 0x00000020,
	B_NOT_ZOOMABLE = 0x00000040,
	B_AVOID_FRONT = 0x00000080,
	B_NOT_MINIMIZABLE = 0x00004000
};

namespace BPrivate {
class WindowData;
}

class BWindow : public BLooper {
public:
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
		uint32 workspace = B_CURRENT_WORKSPACE);
	virtual ~BWindow();

	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;

	virtual void Quit();
	virtual bool QuitRequested();

	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);

	void AddChild(BView* child, BView* before = NULL);
	bool RemoveChild(BView* child);
	BView* ChildAt(int32 index) const;
	int32 CountChildren() const;
	BView* FindView(const char* name) const;

	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);

	BRect Frame() const;
	BRect Bounds() const;
	window_type Type() const;
	uint32 Flags() const;

	void Activate(bool active = true);

protected:
	virtual void _WillUnlock();

private:
	// Leaves the application's registry and the server; done first when the window is
	// deleted, and safe to do twice.
	void _Leave();

	friend class BView;
	friend class BAlert;
	friend class BApplication;
	friend class BPrivate::WindowData;

	BPrivate::WindowData* fWindowData;
};

#endif
