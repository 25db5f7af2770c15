// An invoker owns a message and sends a copy of it when invoked, to the window of the
// control (or menu) that invokes.
#ifndef _INVOKER_H
#define _INVOKER_H

#include <SupportDefs.h>

class BLooper;
class BMessage;

class BInvoker {
public:
	BInvoker();
	explicit BInvoker(BMessage* message);
	virtual ~BInvoker();

	BMessage* Message() const { return fMessage; }

	virtual status_t Invoke(BMessage* message = NULL);

protected:
	// Where the message goes when no target is set.
	virtual BLooper* _DefaultLooper() const;

private:
	BMessage* fMessage;
};

#endif
