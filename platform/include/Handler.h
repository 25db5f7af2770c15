// A handler receives messages on the thread of the looper it belongs to.
#ifndef _HANDLER_H
#define _HANDLER_H

#include <SupportDefs.h>

#include <string>

// Ties a named message receiver to its looper and to a next handler; fLooper has no setter here,
// so code outside the class can change it only through the friend classes.
class BLooper;
class BMessage;

class BHandler {
public:
	explicit BHandler(const char* name = NULL);
	virtual ~BHandler();

	virtual void MessageReceived(BMessage* message);

	BLooper* Looper() const { return fLooper; }
	// Points into fName's own storage, so changing the name can invalidate it.
	const char* Name() const { return fName.c_str(); }
	void SetName(const char* name);

	BHandler* NextHandler() const { return fNextHandler; }
	void SetNextHandler(BHandler* handler) { fNextHandler = handler; }

private:
	friend class BLooper;
	friend class BWindow;
	friend class BView;

	std::string fName;
	BLooper* fLooper;
	BHandler* fNextHandler;
};

#endif
