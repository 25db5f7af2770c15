/*
 * Builds the BMessages posted to windows, from an input event or from a few plain values. The
 * builders share no state, and each allocates its message with new, so ownership passes to the
 * caller.
 */
#include "ServerMessages.h"

#include <AppDefs.h>
#include <Message.h>

namespace BPrivate {

BMessage*
MakeMouseMessage(uint32 what, const InputEvent& event, BPoint origin, int32 clicks)
{
	BMessage* message = new BMessage(what);
	// An event at (110, 70) over content starting at (100, 50) gives "where" (10, 20).
	message->AddPoint("where", event.where - origin);
	message->AddPoint("screen_where", event.where);
	message->AddInt32("buttons", int32(event.buttons));
	message->AddInt32("modifiers", int32(event.modifiers));
	// For the other mouse messages `clicks` is ignored.
	if (what == B_MOUSE_DOWN)
		message->AddInt32("clicks", clicks);
	return message;
}


BMessage*
MakeKeyMessage(uint32 what, const InputEvent& event)
{
	BMessage* message = new BMessage(what);
	message->AddString("bytes", event.bytes.c_str());
	message->AddInt32("modifiers", int32(event.modifiers));
	// A zero key leaves the field out altogether.
	if (event.key != 0)
		message->AddInt32("key", event.key);
	return message;
}


BMessage*
MakeMenuChosen(const void* menu, int32 index)
{
	BMessage* message = new BMessage(kMsgMenuChosen);
	message->AddPointer("menu", menu);
	message->AddInt32("index", index);
	return message;
}


BMessage*
MakeMenuClosed(const void* menu)
{
	BMessage* message = new BMessage(kMsgMenuClosed);
	message->AddPointer("menu", menu);
	return message;
}


BMessage*
MakeWindowMoved(BPoint contentLeftTop)
{
	BMessage* message = new BMessage(kMsgWindowMoved);
	message->AddPoint("where", contentLeftTop);
	return message;
}

}	// namespace BPrivate
