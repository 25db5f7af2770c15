// The stand-in's services that the kit reaches: the display server, and the automation's
// wish to know when the first window is on screen and when the application has ended.
//
// The BApplication constructor starts the platform once per process; the instance lives until
// the process ends. Tests of the kit may install a factory of their own first.
#ifndef BIVISOR_KIT_PLATFORM_H
#define BIVISOR_KIT_PLATFORM_H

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
	// has returned: a test of a mode sleeps in its handler and restores before it returns,
	// a use returns at once. Several sets in one handler give several calls and one end.
	virtual void ProvisionalModeBegins(uint32 /*workspace*/) {}
	virtual void ProvisionalModeEnded() {}

	// Builds the platform from the SIM_* environment. An unusable environment prints one line
	// on stderr and ends the process with status 2. Defined by the stand-in's start-up code.
	static Platform* Start(const char* signature);
	// Makes Start use this factory instead (tests).
	static void SetFactory(Platform* (*factory)(const char* signature));
	// The running platform, null before Start.
	static Platform* Current();
	// What the BApplication constructor calls: the installed factory when there is one (each
	// time), else Start (once per process); the result becomes Current.
	static Platform* Launch(const char* signature);
};

}	// namespace BPrivate

#endif
