// What the `command` target checks after every code, seen from outside the window: its
// views, its frame and the menus it shows, and the server's record of it.
#ifndef BIVISOR_FUZZ_COMMAND_CHECKS_H
#define BIVISOR_FUZZ_COMMAND_CHECKS_H

#include <Rect.h>

class BWindow;
class CommandServer;

// Ends the process if the window, opened with `opened` as its frame, breaks a promise.
void CheckWindow(BWindow* window, const BRect& opened, const CommandServer& server);

#endif
