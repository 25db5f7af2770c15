// BButton: invoked by a press and release inside it, or by Space or Enter while it has the
// focus; the window's default button is also invoked by Enter wherever the focus is. Making a
// button the default grows its frame on every side by the ring the look draws around it (and
// shrinks it back when it stops being the default), as on the platform, so the face keeps its
// place and size and the published frame is what the picture shows.
#include <Button.h>

#include "WindowData.h"

#include "render/Look.h"

#include <AppDefs.h>
#include <Window.h>

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags),
	fDefault(false),
	fPressed(false)
{
}


BButton::~BButton()
{
}


void
BButton::MakeDefault(bool isDefault)
{
	if (fDefault == isDefault)
		return;
	fDefault = isDefault;
	float ring = isDefault ? BPrivate::kDefaultButtonRing : -BPrivate::kDefaultButtonRing;
	MoveBy(-ring, -ring);
	ResizeBy(2 * ring, 2 * ring);
	if (Window() != NULL)
		BPrivate::WindowData::Of(Window()).SetDefaultButton(this, isDefault);
}


bool
BButton::IsDefault() const
{
	return fDefault;
}


void
BButton::MouseDown(BPoint)
{
	if (!IsEnabled())
		return;
	fPressed = true;
	Invalidate();
}


// Releasing outside the button is how a user changes their mind.
void
BButton::MouseUp(BPoint where)
{
	if (!fPressed)
		return;
	fPressed = false;
	Invalidate();
	if (IsEnabled() && Bounds().Contains(where))
		Invoke();
}


void
BButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (IsEnabled())
			Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}
