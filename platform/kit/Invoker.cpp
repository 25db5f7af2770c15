// BInvoker: owns one message and posts a copy of it when invoked, to its target's looper or,
// without a target, to the looper its subclass names (the window of a control or menu).
// Invoke is called with that looper locked, or from its thread.
#include <Invoker.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

BInvoker::BInvoker()
	:
	fMessage(NULL),
	fTarget(NULL)
{
}


BInvoker::BInvoker(BMessage* message)
	:
	fMessage(message),
	fTarget(NULL)
{
}


BInvoker::~BInvoker()
{
	delete fMessage;
}


status_t
BInvoker::SetMessage(BMessage* message)
{
	if (message != fMessage)
		delete fMessage;
	fMessage = message;
	return B_OK;
}


status_t
BInvoker::SetTarget(BHandler* handler)
{
	fTarget = handler;
	return B_OK;
}


status_t
BInvoker::Invoke(BMessage* message)
{
	BMessage* toSend = message != NULL ? message : fMessage;
	if (toSend == NULL)
		return B_BAD_VALUE;
	if (fTarget != NULL) {
		BLooper* looper = fTarget->Looper();
		return looper != NULL ? looper->PostMessage(toSend, fTarget) : B_BAD_VALUE;
	}
	BLooper* looper = _DefaultLooper();
	return looper != NULL ? looper->PostMessage(toSend) : B_BAD_VALUE;
}


BLooper*
BInvoker::_DefaultLooper() const
{
	return NULL;
}
