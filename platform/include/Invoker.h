// An invoker owns a message and sends a copy of it to its target when invoked. Without a
// target set, the message goes to the window of the control (or menu) that invokes.
#ifndef _INVOKER_H
#define _INVOKER_H

#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

class BInvoker {
public:
	BInvoker();
	explicit BInvoker(BMessage* message);
	virtual ~BInvoker();

	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const { return fMessage; }

	status_t SetTarget(BHandler* handler);
	BHandler* Target() const { return fTarget; }

	virtual status_t Invoke(BMessage* message = NULL);

protected:
	// Where the message goes when no target is set.
	virtual BLooper* _DefaultLooper() const;

private:
	BMessage* fMessage;
	BHandler* fTarget;
};

#endif
