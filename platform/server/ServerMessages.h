// The messages the server posts to windows, with the fields DisplayServer.h documents.
// Each builder returns a new message for WindowClient::PostFromServer to take over.
#ifndef BIVISOR_SERVER_SERVER_MESSAGES_H
#define BIVISOR_SERVER_SERVER_MESSAGES_H

#include "DisplayServer.h"

namespace BPrivate {

// B_MOUSE_DOWN, B_MOUSE_UP or B_MOUSE_MOVED for a window whose content has its top-left at
// `origin` on screen.
BMessage* MakeMouseMessage(uint32 what, const InputEvent& event, BPoint origin, int32 clicks);
// B_KEY_DOWN or B_KEY_UP.
BMessage* MakeKeyMessage(uint32 what, const InputEvent& event);
BMessage* MakeMenuChosen(const void* menu, int32 index);
BMessage* MakeMenuClosed(const void* menu);
BMessage* MakeWindowMoved(BPoint contentLeftTop);

}	// namespace BPrivate

#endif
