// BInvoker: owns one message and posts a copy of it when invoked, to the looper its subclass
// names (the window of a control or menu). The copy carries the invoker as its "source",
// which tells a window what the user's input set off. Invoke is called with that looper
// locked, or from its thread. The stand-in's invokers have no target of their own: the
// program never sets one.
#include <Invoker.h>

#include <Looper.h>
#include <Message.h>

BInvoker::BInvoker()
	:
	fMessage(NULL)
{
}


BInvoker::BInvoker(BMessage* message)
	:
	fMessage(message)
{
}


BInvoker::~BInvoker()
{
	delete fMessage;
}


status_t
BInvoker::Invoke(BMessage* message)
{
	BMessage* given = message != NULL ? message : fMessage;
	if (given == NULL)
		return B_BAD_VALUE;
	BMessage toSend(*given);
	toSend.AddPointer("source", this);
	BLooper* looper = _DefaultLooper();
	return looper != NULL ? looper->PostMessage(&toSend) : B_BAD_VALUE;
}


BLooper*
BInvoker::_DefaultLooper() const
{
	return NULL;
}
