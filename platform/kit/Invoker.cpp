// BInvoker: owns one message and posts a copy of it when invoked, to the looper its subclass
// names (the window of a control or menu). Invoke is called with that looper locked, or from
// its thread. The stand-in's invokers have no target of their own: the program never sets one.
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
	BMessage* toSend = message != NULL ? message : fMessage;
	if (toSend == NULL)
		return B_BAD_VALUE;
	BLooper* looper = _DefaultLooper();
	return looper != NULL ? looper->PostMessage(toSend) : B_BAD_VALUE;
}


BLooper*
BInvoker::_DefaultLooper() const
{
	return NULL;
}
