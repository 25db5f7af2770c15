// The application: one per process. Its loop runs on the thread that calls Run.
//
// The constructor also starts the platform stand-in (display server, simulated card,
// presentation and automation) from the SIM_* environment; an unusable environment ends the
// process with status 2 before any window opens.
#ifndef _APPLICATION_H
#define _APPLICATION_H

#include <Looper.h>

class BWindow;

namespace BPrivate {
class Platform;
}

class BApplication : public BLooper {
public:
	explicit BApplication(const char* signature);
	virtual ~BApplication();

	// Runs the message loop on the calling thread; returns once the application has quit.
	virtual thread_id Run();
	virtual void Quit();
	// Asks every window, front to back, whether it may close, and closes those that agree.
	virtual bool QuitRequested();
	virtual void MessageReceived(BMessage* message);

	int32 CountWindows() const;
	BWindow* WindowAt(int32 index) const;

private:
	friend class BWindow;
	friend class BPrivate::Platform;

	struct Data;
	Data* fAppData;
};

extern BApplication* be_app;

#endif
