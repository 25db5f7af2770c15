// BRadioButton: turning one on, by a click, a key or SetValue, turns off the radio buttons
// among its siblings without sending them anything. A click invokes it even when it is
// already on. With the focus, Space and Enter turn it on, and the arrows move the focus to
// the next enabled radio button of the group (Down and Right) or the previous one (Up and
// Left), round the group, and turn that one on, as desktop toolkits do. As on the platform,
// a frame too low for the button's circle and label is made as high as the look needs,
// keeping its top.
#include <RadioButton.h>

#include "render/Look.h"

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
	for (BRadioButton* radio : _Group()) {
		if (radio != this)
			radio->_SetValueOnly(B_CONTROL_OFF);
	}
}


std::vector<BRadioButton*>
BRadioButton::_Group() const
{
	std::vector<BRadioButton*> group;
	int32 count = Parent() != NULL ? Parent()->CountChildren()
		: Window() != NULL ? Window()->CountChildren() : 0;
	for (int32 index = 0; index < count; index++) {
		BView* sibling = Parent() != NULL ? Parent()->ChildAt(index)
			: Window()->ChildAt(index);
		if (BRadioButton* radio = dynamic_cast<BRadioButton*>(sibling))
			group.push_back(radio);
	}
	return group;
}


void
BRadioButton::_SelectNext(int32 direction)
{
	std::vector<BRadioButton*> group = _Group();
	int32 count = int32(group.size());
	int32 self = 0;
	while (self < count && group[size_t(self)] != this)
		self++;
	for (int32 step = 1; step < count; step++) {
		BRadioButton* next = group[size_t(((self + direction * step) % count + count) % count)];
		if (!next->IsEnabled() || next->IsHidden())
			continue;
		next->MakeFocus(true);
		next->SetValue(B_CONTROL_ON);
		next->Invoke();
		return;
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
	if (numBytes == 1 && (bytes[0] == B_DOWN_ARROW || bytes[0] == B_RIGHT_ARROW)) {
		_SelectNext(1);
		return;
	}
	if (numBytes == 1 && (bytes[0] == B_UP_ARROW || bytes[0] == B_LEFT_ARROW)) {
		_SelectNext(-1);
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}
