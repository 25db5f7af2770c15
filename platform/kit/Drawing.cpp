// What each view draws. Drawing is done by the render layer once it is wired in here; until
// then the views only keep the state that the display server is told about.
#include "AlertData.h"

#include <Box.h>
#include <Button.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <RadioButton.h>

void
BView::Draw(BRect)
{
}


void
BBox::Draw(BRect)
{
}


void
BButton::Draw(BRect)
{
}


void
BRadioButton::Draw(BRect)
{
}


void
BMenuBar::Draw(BRect)
{
}


void
BMenuField::Draw(BRect)
{
}


void
BPrivate::AlertView::Draw(BRect)
{
}
