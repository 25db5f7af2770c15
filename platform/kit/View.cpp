// BView: a rectangle in a tree of views. A view belongs to one parent (a view, or the window
// as a top-level view) at a time; adding a view that already has one is refused, so that no
// view is ever listed twice. Deleting a view removes it from its parent and deletes its
// children. Everything is called with the window locked, or before the window is shown.
#include "ViewData.h"

#include "WindowData.h"
#include "render/TextMetrics.h"

#include <Window.h>

#include <algorithm>

using BPrivate::ViewData;
using BPrivate::WindowData;

// Any colour with alpha 0 is drawn as "no background"; this is the one the program names.
const rgb_color B_TRANSPARENT_COLOR = {0, 0, 0, 0};


BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	:
	BHandler(name),
	fViewData(new ViewData)
{
	fViewData->fFrame = frame;
	fViewData->fResizingMode = resizingMode;
	fViewData->fFlags = flags;
}


BView::~BView()
{
	RemoveSelf();
	std::vector<BView*> children;
	children.swap(fViewData->fChildren);
	for (BView* child : children) {
		ViewData::Of(child).fParent = NULL;
		delete child;
	}
	delete fViewData;
}


void
BView::AddChild(BView* child, BView* before)
{
	if (child == NULL || child == this || child->Parent() != NULL || child->Window() != NULL)
		return;
	std::vector<BView*>& children = fViewData->fChildren;
	auto position = std::find(children.begin(), children.end(), before);
	children.insert(position, child);
	ViewData::Of(child).fParent = this;
	if (Window() != NULL)
		ViewData::Attach(child, Window());
	Invalidate();
}


bool
BView::RemoveChild(BView* child)
{
	std::vector<BView*>& children = fViewData->fChildren;
	auto found = std::find(children.begin(), children.end(), child);
	if (child == NULL || found == children.end())
		return false;
	children.erase(found);
	if (child->Window() != NULL)
		ViewData::Detach(child);
	ViewData::Of(child).fParent = NULL;
	Invalidate();
	return true;
}


bool
BView::RemoveSelf()
{
	if (Parent() != NULL)
		return Parent()->RemoveChild(this);
	if (Window() != NULL)
		return Window()->RemoveChild(this);
	return false;
}


BView*
BView::Parent() const
{
	return fViewData->fParent;
}


BWindow*
BView::Window() const
{
	return fViewData->fWindow;
}


BView*
BView::ChildAt(int32 index) const
{
	const std::vector<BView*>& children = fViewData->fChildren;
	return index >= 0 && index < int32(children.size()) ? children[index] : NULL;
}


int32
BView::CountChildren() const
{
	return int32(fViewData->fChildren.size());
}


BView*
BView::FindView(const char* name) const
{
	if (name == NULL)
		return NULL;
	if (fName == name)
		return const_cast<BView*>(this);
	for (BView* child : fViewData->fChildren) {
		if (BView* found = child->FindView(name))
			return found;
	}
	return NULL;
}


BRect
BView::Frame() const
{
	return fViewData->fFrame;
}


BRect
BView::Bounds() const
{
	BRect frame = fViewData->fFrame;
	return BRect(0, 0, frame.Width(), frame.Height());
}


void
BView::MoveBy(float dx, float dy)
{
	fViewData->fFrame.OffsetBy(dx, dy);
	Invalidate();
}


void
BView::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}


void
BView::MoveTo(float x, float y)
{
	fViewData->fFrame.OffsetTo(x, y);
	Invalidate();
}


uint32
BView::ResizingMode() const
{
	return fViewData->fResizingMode;
}


void
BView::SetResizingMode(uint32 mode)
{
	fViewData->fResizingMode = mode;
}


uint32
BView::Flags() const
{
	return fViewData->fFlags;
}


void
BView::SetFlags(uint32 flags)
{
	fViewData->fFlags = flags;
}


void
BView::Show()
{
	if (fViewData->fHideLevel > 0)
		fViewData->fHideLevel--;
	Invalidate();
}


void
BView::Hide()
{
	fViewData->fHideLevel++;
	Invalidate();
}


// Hidden when the view itself or one of its ancestors is hidden.
bool
BView::IsHidden() const
{
	if (fViewData->fHideLevel > 0)
		return true;
	return Parent() != NULL && Parent()->IsHidden();
}


void
BView::SetViewColor(rgb_color color)
{
	fViewData->fViewColor = color;
	Invalidate();
}


void
BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetViewColor(rgb_color{red, green, blue, alpha});
}


void
BView::SetViewBitmap(const BBitmap* bitmap, uint32 followFlags, uint32 options)
{
	if (bitmap == NULL || !bitmap->IsValid()) {
		ClearViewBitmap();
		return;
	}
	auto copy = std::make_unique<BBitmap>(bitmap->Bounds(), bitmap->ColorSpace());
	if (!copy->IsValid())
		return;
	std::copy_n(static_cast<const uint8*>(bitmap->Bits()), bitmap->BitsLength(),
		static_cast<uint8*>(copy->Bits()));
	copy->SetSourceName(bitmap->SourceName());
	fViewData->fBitmap = std::move(copy);
	fViewData->fBitmapFollow = followFlags;
	fViewData->fBitmapOptions = options;
	fViewData->fBitmapViewSize = BPoint(Bounds().Width(), Bounds().Height());
	Invalidate();
}


void
BView::ClearViewBitmap()
{
	fViewData->fBitmap.reset();
	Invalidate();
}


// Drawing happens when the window publishes its state; until then the window only remembers
// that it has to be drawn again. A view outside a window has nothing to draw into; it is drawn
// when it joins one.
void
BView::Invalidate()
{
	if (Window() != NULL)
		WindowData::Of(Window()).fNeedsDraw = true;
}


void
BView::Invalidate(BRect)
{
	Invalidate();
}


void
BView::MakeFocus(bool focus)
{
	if (Window() == NULL)
		return;
	WindowData& window = WindowData::Of(Window());
	if (focus)
		window.SetFocus(this);
	else if (window.fFocus == this)
		window.SetFocus(NULL);
}


bool
BView::IsFocus() const
{
	return Window() != NULL && WindowData::Of(Window()).fFocus == this;
}


BPoint
BView::ConvertToScreen(BPoint point) const
{
	point += ViewData::WindowOffset(this);
	if (Window() != NULL)
		point += Window()->Frame().LeftTop();
	return point;
}


BRect
BView::ConvertToScreen(BRect rect) const
{
	BPoint offset = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(offset.x, offset.y);
}


BPoint
BView::ConvertFromScreen(BPoint point) const
{
	return point - ConvertToScreen(BPoint(0, 0));
}


BRect
BView::ConvertFromScreen(BRect rect) const
{
	BPoint offset = ConvertToScreen(BPoint(0, 0));
	return rect.OffsetByCopy(-offset.x, -offset.y);
}


float
BView::StringWidth(const char* string) const
{
	return BPrivate::PlainStringWidth(string);
}


void
BView::AttachedToWindow()
{
}


void
BView::DetachedFromWindow()
{
}


void
BView::FrameResized(float, float)
{
}


void
BView::MouseDown(BPoint)
{
}


void
BView::MouseUp(BPoint)
{
}


void
BView::MouseMoved(BPoint, uint32, const BMessage*)
{
}


void
BView::KeyDown(const char*, int32)
{
}
