// BControl: a view with a label, a value and an enabled state, whose message goes to its
// window unless a target is set. Setters are called with the window locked; a disabled
// control still receives clicks and keys, and its subclasses ignore them.
#include <Control.h>

#include "ViewData.h"

#include <Window.h>

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	BInvoker(message),
	fLabel(label != NULL ? label : ""),
	fValue(B_CONTROL_OFF),
	fEnabled(true)
{
	SetViewColor(BPrivate::kPanelColor);
}


BControl::~BControl()
{
}


void
BControl::SetLabel(const char* label)
{
	fLabel = label != NULL ? label : "";
	Invalidate();
}


const char*
BControl::Label() const
{
	return fLabel.c_str();
}


void
BControl::SetValue(int32 value)
{
	_SetValueOnly(value);
}


int32
BControl::Value() const
{
	return fValue;
}


void
BControl::SetEnabled(bool enabled)
{
	if (fEnabled == enabled)
		return;
	fEnabled = enabled;
	Invalidate();
}


bool
BControl::IsEnabled() const
{
	return fEnabled;
}


status_t
BControl::Invoke(BMessage* message)
{
	return BInvoker::Invoke(message);
}


BLooper*
BControl::_DefaultLooper() const
{
	return Window();
}


void
BControl::_SetValueOnly(int32 value)
{
	if (fValue == value)
		return;
	fValue = value;
	Invalidate();
}
