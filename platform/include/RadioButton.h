// A radio button. Turning one on (by a click or by SetValue) turns its siblings that are radio
// buttons off, without sending them any message. A click on one that is already on invokes it
// again.
#ifndef _RADIO_BUTTON_H
#define _RADIO_BUTTON_H

#include <Control.h>

#include <vector>

class BRadioButton : public BControl {
public:
	BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BRadioButton();

	virtual void SetValue(int32 value);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);

private:
	// The radio buttons among this one's siblings, this one included, in child order.
	std::vector<BRadioButton*> _Group() const;
	void _SelectNext(int32 direction);
};

#endif
