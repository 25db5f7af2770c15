// What the plain views and the controls draw, in the platform's look. Each Draw turns the
// view's state into the look's description of it and lets the look draw; nothing here keeps
// state of its own.
#include "ViewData.h"

#include "render/Look.h"

#include <Box.h>
#include <Button.h>
#include <RadioButton.h>

using BPrivate::Painter;
using BPrivate::ViewData;

// A plain view shows its view colour and bitmap, which the window has drawn already.
void
BView::Draw(BRect)
{
}


void
BBox::Draw(BRect)
{
	if (Painter* painter = ViewData::PainterOf(this))
		BPrivate::DrawBoxBorder(*painter, Bounds(), fBorder);
}


void
BButton::Draw(BRect)
{
	Painter* painter = ViewData::PainterOf(this);
	if (painter == nullptr)
		return;
	BPrivate::ButtonLook look;
	look.enabled = IsEnabled();
	look.pressed = fPressed;
	look.isDefault = fDefault;
	look.focused = IsFocus();
	BPrivate::DrawButton(*painter, Bounds(), Label(), look);
}


void
BRadioButton::Draw(BRect)
{
	Painter* painter = ViewData::PainterOf(this);
	if (painter == nullptr)
		return;
	BPrivate::RadioLook look;
	look.on = Value() != B_CONTROL_OFF;
	look.enabled = IsEnabled();
	look.focused = IsFocus();
	BPrivate::DrawRadioButton(*painter, Bounds(), Label(), look);
}
