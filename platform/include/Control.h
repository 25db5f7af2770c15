// A control: a view with a label, a value and an enabled state that invokes its message.
// A disabled control takes clicks and ignores them.
#ifndef _CONTROL_H
#define _CONTROL_H

#include <Invoker.h>
#include <View.h>

#include <string>

enum {
	B_CONTROL_OFF = 0,
	B_CONTROL_ON = 1
};

class BControl : public BView, public BInvoker {
public:
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode, uint32 flags);
	virtual ~BControl();

	virtual void SetLabel(const char* label);
	const char* Label() const;

	virtual void SetValue(int32 value);
	int32 Value() const;

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;

	virtual status_t Invoke(BMessage* message = NULL);

protected:
	virtual BLooper* _DefaultLooper() const;
	// Sets the value without any side effect on siblings (used by radio groups).
	void _SetValueOnly(int32 value);

private:
	std::string fLabel;
	int32 fValue;
	bool fEnabled;
};

#endif
