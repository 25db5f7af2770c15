// The platform as the program runs on it: the card from SIM_CARD, the workspace
// defaults in SIM_SETTINGS, the trace, the presentation, the display server and the script,
// built once per process by Start and alive until the process ends.
//
// WindowShown may be called from any window's thread (the first call starts the script);
// ApplicationEnded is called once, on the main thread, after the application's loop. A
// signal that asks the process to end cuts every sleep short and asks the application to
// quit, so that a test under way restores the previous mode first. The loss of the host
// display, or of the card's connection, ends the process from the thread that found it,
// after putting back the mode that a handler set provisionally. With a real card, a guard
// process puts the screen's layout back when the process ends in any other way while a
// change is provisional, or when a set or a tried mode outlives its time; a set is refused
// while another program tests a mode on the same screen (B_BUSY) or when the guard has gone
// or does not answer (B_NOT_ALLOWED), and the way back of a test that ran past its deadline
// is left to the guard (B_TIMED_OUT) unless the guard could not put the screen back.
#ifndef BIVISOR_STANDIN_STAND_IN_H
#define BIVISOR_STANDIN_STAND_IN_H

#include "Environment.h"
#include "guard/ProvisionalMode.h"
#include "guard/QuitSignals.h"
#include "guard/ScreenGuard.h"
#include "automation/Script.h"
#include "automation/ScriptRunner.h"
#include "support/Trace.h"
#include "card/Card.h"
#include "kit/Platform.h"
#include "present/SdlStartEnvironment.h"
#include "present/OpeningWindowDisplay.h"
#include "present/Presenter.h"
#include "server/Desktop.h"
#include "server/StoredDefaults.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace BPrivate {

class StandIn : public Platform {
public:
	// Builds the platform from the SIM_* environment: the starter the kit calls. An unusable
	// environment prints one line on stderr and ends the process with status 2.
	static Platform* Start(const char* signature);

	// The screen guard, when there is one, was started before any thread.
	StandIn(SimEnvironment environment, std::unique_ptr<ScreenGuard> screenGuard);

	// Loads the stored defaults, opens the trace and reaches the display; on failure returns
	// the exit status the process must end with, and the line to print. A stored-defaults
	// file that cannot be understood only gives a warning. `sdlEnvironment` is held until SDL
	// has started, when a window display opens.
	int Open(std::string* error, std::string* warning,
		std::unique_ptr<SdlStartEnvironment> sdlEnvironment);
	// Makes the presentation, the server and the script runner.
	void Begin(std::vector<ScriptCommand> commands);

	Trace& RequestTrace() { return fTrace; }

	DisplayServer& Server() override;
	void WindowShown() override;
	void ApplicationEnded() override;
	status_t ProvisionalModeBegins(uint32 workspace, const display_mode& mode,
		RestorePoint* wayBack) override;
	void ProvisionalModeSet() override;
	void ProvisionalModeSleeps(bigtime_t duration) override;
	void ProvisionalModeEnded() override;

private:
	int _OpenCard(std::string* error);
	int _OpenPresenter(std::string* error, std::unique_ptr<SdlStartEnvironment> sdlEnvironment);
	void _ScriptFailed(const ScriptError& error);
	void _EndRequested();
	// `card`: the card's own connection was lost. `what` names what went away when the card
	// knows its screen is gone; the display is then not asked.
	void _HostLost(const std::string& variable, const std::string& display, bool card,
		const std::string& what = "");
	status_t _LaterSet(const ProvisionalMode::Previous& begun, uint32 workspace,
		const display_mode& mode, RestorePoint* wayBack);
	void _GuardEnded();
	void _ShowCardNote();

	SimEnvironment fEnvironment;
	std::unique_ptr<ScreenGuard> fScreenGuard;
	std::unique_ptr<Card> fCard;
	std::string fCardScreen;			// the real card's screen, as its row names it
	StoredDefaults fDefaults;
	Trace fTrace;
	// One of the two is made, by the display asked for.
	std::unique_ptr<ScreenPresenter> fScreenPresenter;
	std::unique_ptr<WindowHost> fWindowHost;
	OpeningWindowDisplay* fWindowDisplay = nullptr;	// the screen presenter, when it is one
	std::unique_ptr<Desktop> fDesktop;
	std::unique_ptr<ScriptRunner> fRunner;
	std::once_flag fFirstWindow;
	std::thread fFontStart;
	// What the user must know of the card before using it (a screen whose monitors cannot
	// be changed, a session with nothing to set them through), told in an alert of its own
	// once the first window is on screen.
	std::string fCardNote;
	std::thread fCardNoteAlert;
	std::mutex fNoteLock;
	std::condition_variable fNoteChanged;
	bool fNoteShown = false;
	ProvisionalMode fProvisional;
	QuitSignals fSignals;
	std::mutex fEndLock;
	bool fEnded = false;				// the application has ended
};

// Asks the running application to quit, as closing its last window would; the alerts on
// screen are answered as a quit answers them.
void PostQuitToApplication();

}	// namespace BPrivate

#endif
