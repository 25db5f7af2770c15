// BMenuField: a label and, right of the divider, a box that shows the chosen item and opens
// the menu under itself when clicked (or on Space, Enter or Down while it has the focus, then
// with its marked item highlighted). The field takes the focus whatever its flags. The
// field owns its menu. A disabled field, or one whose menu is disabled, does not open. The box
// is as wide as the look draws it, so a click beside it opens nothing, and the published box
// is the one the picture shows.
#include <MenuField.h>

#include "MenuData.h"
#include "ViewData.h"
#include "WindowData.h"

#include "render/Look.h"

#include <AppDefs.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <Window.h>

#include <cmath>

namespace {

BRect
FixedHeight(BRect frame, float height)
{
	frame.bottom = frame.top + height - 1;
	return frame;
}

}	// namespace


// A field made without a menu gets an empty one, so that it never has to check.
BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	uint32 resizingMode, uint32 flags)
	:
	BView(FixedHeight(frame, kHeight), name, resizingMode, flags),
	fMenu(menu != NULL ? menu : new BPopUpMenu("")),
	fMenuItem(new BMenuItem(fMenu)),
	fLabel(label != NULL ? label : ""),
	fDivider(fLabel.empty() ? 0 : std::floor(frame.Width() / 2)),
	fEnabled(true)
{
	fMenu->fOwner = this;
	SetViewColor(BPrivate::kPanelColor);
}


BMenuField::~BMenuField()
{
	delete fMenuItem;
}


BMenu*
BMenuField::Menu() const
{
	return fMenu;
}


BMenuItem*
BMenuField::MenuItem() const
{
	return fMenuItem;
}


const char*
BMenuField::Label() const
{
	return fLabel.c_str();
}


void
BMenuField::SetLabel(const char* label)
{
	fLabel = label != NULL ? label : "";
	Invalidate();
}


float
BMenuField::Divider() const
{
	return fDivider;
}


void
BMenuField::SetDivider(float position)
{
	fDivider = position;
	Invalidate();
}


void
BMenuField::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	Invalidate();
}


bool
BMenuField::IsEnabled() const
{
	return fEnabled;
}


const char*
BMenuField::Shown() const
{
	BMenuItem* marked = fMenu->FindMarked();
	if (fMenu->IsLabelFromMarked() && marked != NULL)
		return marked->Label();
	return fMenu->Name();
}


void
BMenuField::Draw(BRect)
{
	BPrivate::Painter* painter = BPrivate::ViewData::PainterOf(this);
	if (painter == nullptr)
		return;
	BPrivate::MenuFieldLook look;
	look.enabled = fEnabled;
	look.open = BPrivate::WindowData::Of(Window()).fOpenMenu == fMenu;
	BPrivate::DrawMenuField(*painter, Bounds(), fDivider, fLabel.c_str(), Shown(), look);
	if (!IsFocus() || !fEnabled)
		return;
	// The focus replaces the box's outline, which the look draws inside its shadow.
	BRect box = _BoxFrame();
	painter->SetHighColor(BPrivate::kFocusColor);
	painter->StrokeRect(BRect(box.left, box.top, box.right - 1, box.bottom - 1));
}


void
BMenuField::MouseDown(BPoint where)
{
	if (_BoxFrame().Contains(where))
		_Open(false);
}


void
BMenuField::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER
			|| bytes[0] == B_DOWN_ARROW))
		_Open(true);
	else
		BView::KeyDown(bytes, numBytes);
}


void
BMenuField::_Open(bool byKeyboard)
{
	if (!fEnabled || !fMenu->IsEnabled() || Window() == NULL)
		return;
	BRect box = _BoxFrame();
	BPrivate::WindowData::Of(Window()).OpenMenu(fMenu,
		ConvertToScreen(BPoint(box.left, box.bottom + 1)), byKeyboard);
}


BRect
BMenuField::_BoxFrame() const
{
	return BPrivate::MenuFieldBoxFrame(Bounds(), fDivider, Shown());
}
