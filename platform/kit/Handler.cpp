// A handler without a looper is inert: it can be named and chained, and it receives messages
// only once a looper (or a window, for views) has taken it in.
#include <Handler.h>

BHandler::BHandler(const char* name)
	:
	fName(name != NULL ? name : ""),
	fLooper(NULL),
	fNextHandler(NULL)
{
}


BHandler::~BHandler()
{
}


// A message nobody handles travels along the chain and is then dropped; the platform's
// "not understood" reply has no use in this system, since nothing here waits for replies.
void
BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != NULL)
		fNextHandler->MessageReceived(message);
}


void
BHandler::SetName(const char* name)
{
	fName = name != NULL ? name : "";
}
