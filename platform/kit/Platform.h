// The stand-in's services that the kit reaches: the display server, and the automation's
// wish to know when the first window is on screen and when the application has ended; and
// the kit's one service to the stand-in, a quit request on its behalf.
//
// The BApplication constructor starts the platform once per process; the instance lives until
// the process ends. Tests of the kit may install a factory of their own first.
#ifndef BIVISOR_KIT_PLATFORM_H
#define BIVISOR_KIT_PLATFORM_H

#include "card/RestorePoint.h"

#include <Accelerant.h>
#include <SupportDefs.h>

namespace BPrivate {

class DisplayServer;

class Platform {
public:
	virtual ~Platform() = default;

	virtual DisplayServer& Server() = 0;
	// A window has been shown; the first call lets a script begin.
	virtual void WindowShown() = 0;
	// The application object is being destroyed after its loop ended normally.
	virtual void ApplicationEnded() = 0;
	// A handler is about to set the mode of a workspace, on its looper's thread. The change
	// is provisional until ProvisionalModeEnded comes on the same thread, once that handler
	// has returned or waits for the user in an alert: a test of a mode sleeps in its handler
	// and restores before it returns, a use returns (or tells of its outcome) at once.
	// Several sets before the end give several calls and one end. A status other than B_OK
	// refuses the set: the screen request returns it, nothing set. When the set is the
	// handler's way back, `wayBack` receives the card's state from before its first set,
	// which the set puts back whole; it stays empty otherwise.
	virtual status_t ProvisionalModeBegins(uint32 /*workspace*/, const display_mode& /*mode*/,
		RestorePoint* /*wayBack*/)
	{
		return B_OK;
	}
	// A set that was let through has returned, having changed the screen or not.
	virtual void ProvisionalModeSet() {}
	// The handler that set a mode sleeps for this long, the time it keeps the mode on trial.
	virtual void ProvisionalModeSleeps(bigtime_t /*duration*/) {}
	virtual void ProvisionalModeEnded() {}

	// Installs how the platform is built; the stand-in's start-up code, which is above the
	// kit, installs its own before main runs.
	static void SetStarter(Platform* (*starter)(const char* signature));
	// Makes Launch use this factory instead of the starter (tests).
	static void SetFactory(Platform* (*factory)(const char* signature));
	// The running platform, null before Launch.
	static Platform* Current();
	// What the BApplication constructor calls: the installed factory when there is one (each
	// time), else the starter (once per process); the result becomes Current. Without either
	// there is no platform.
	static Platform* Launch(const char* signature);

	// Asks the application to quit on the platform's behalf (a quit signal, the end of a
	// headless script), as closing its last window would. Every alert on screen is answered
	// at once as a quit answers it, also one that the application's own thread waits in
	// before its loop runs, which would otherwise never take the request. Any thread; it
	// never waits for a window that is busy in a handler.
	static void RequestApplicationQuit();
	// Whether the application is on its way to quit: its windows then drop the input still
	// queued for them.
	static bool ApplicationQuitting();
};

}	// namespace BPrivate

#endif
