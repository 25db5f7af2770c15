// BRadioButton: turning one on, by a click, a key or SetValue, turns off the radio buttons
// among its siblings without sending them anything. A click invokes it even when it is
// already on. As on the platform, a frame too low for the button's circle and label is made
// as high as the look needs, keeping its top.
#include <RadioButton.h>

#include "render/Look.h"

#include "server/WindowState.h"

#include <AppDefs.h>
#include <Window.h>

BRadioButton::BRadioButton(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags)
{
	float height = BPrivate::RadioButtonPreferredHeight();
	if (Bounds().Height() < height - 1)
		ResizeTo(Bounds().Width(), height - 1);
}


BRadioButton::~BRadioButton()
{
}


void
BRadioButton::SetValue(int32 value)
{
	_SetValueOnly(value);
	if (value == B_CONTROL_OFF)
		return;
	int32 count = Parent() != NULL ? Parent()->CountChildren()
		: Window() != NULL ? Window()->CountChildren() : 0;
	for (int32 index = 0; index < count; index++) {
		BView* sibling = Parent() != NULL ? Parent()->ChildAt(index)
			: Window()->ChildAt(index);
		BRadioButton* radio = dynamic_cast<BRadioButton*>(sibling);
		if (radio != NULL && radio != this)
			radio->_SetValueOnly(B_CONTROL_OFF);
	}
}


void
BRadioButton::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;
	SetValue(B_CONTROL_ON);
	Invoke();
}


void
BRadioButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled()) {
			SetValue(B_CONTROL_ON);
			Invoke();
		}
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}


void
BRadioButton::_Describe(BPrivate::ViewState* state) const
{
	BControl::_Describe(state);
	state->className = "BRadioButton";
}
