#include "StandIn.h"

#include "SessionCard.h"
#include "card/SimulatedCard.h"
#include "kit/ResourceFormat.h"
#include "kit/Resources.h"
#include "present/HeadlessPresenter.h"
#include "present/OpeningWindowHost.h"
#include "present/SdlStartEnvironment.h"
#include "present/XHostPresenter.h"
#include "render/FontCache.h"
#include "support/Clock.h"
#include "support/DisplayProbe.h"
#include "support/MessageLine.h"

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace BPrivate {

namespace {

enum {
	kEnvironmentError = 2,
	kScriptError = 3,
	kHostDisplayLost = 4,
	kHostConnectionLost = 5
};

// How long the guard waits past the end of a tried mode's time for the program to put the
// screen back itself, or for the program to go on once a set has returned.
const int64 kGuardGraceMs = 1000;
// How long a set may take before the guard takes the program for held up in it: as long as
// any server may take to answer.
const int64 kSetAllowanceMs = kDisplayAnswerTimeout / 1000;
// How long a program back after its deadline waits for the guard to say how its restore
// went.
const int64 kLateWordMs = 5000;

// Set on the thread that shows the note of the card.
thread_local bool sShowingNote = false;


[[noreturn]] void
EndProcess(int status, const std::string& line)
{
	WriteMessageLine(line);
	_exit(status);
}


// The script is read and parsed before any window opens, so that a broken script fails at
// once rather than halfway through.
std::vector<ScriptCommand>
LoadScript(const std::string& path, Trace& trace)
{
	std::vector<ScriptCommand> commands;
	if (path.empty())
		return commands;
	std::string text;
	std::string error;
	if (!ReadScriptFile(path, &text, &error)) {
		trace.WriteExit(kEnvironmentError);
		EndProcess(kEnvironmentError, error);
	}
	ScriptError scriptError;
	if (!ParseScript(text, &commands, &scriptError)) {
		trace.WriteExit(kScriptError);
		EndProcess(kScriptError, "script line " + std::to_string(scriptError.line) + ": "
			+ scriptError.what);
	}
	return commands;
}

// The host window looks like the program: its short description as the title, its large
// icon as the icon.
HostWindowLook
ProgramLook()
{
	HostWindowLook look;
	look.title = "Bivisor Setup";
	const Resources& resources = Resources::Application();
	const Resource* version = resources.Find(kVersionResourceType, "BEOS:APP_VERSION");
	if (version != nullptr && version->data.size() >= sizeof(version_info)) {
		version_info info;
		memcpy(&info, version->data.data(), sizeof(info));
		std::string title(info.short_info, strnlen(info.short_info, sizeof(info.short_info)));
		if (!title.empty())
			look.title = title;
	}
	const Resource* icon = resources.Find(kLargeIconResourceType, "BEOS:L:STD_ICON");
	if (icon != nullptr)
		look.icon.assign(icon->data.begin(), icon->data.end());
	return look;
}


// The guard is forked first, before the stand-in starts any thread. Without it the program
// still starts, but changes nothing on the screen: nothing could put a tried mode back.
std::unique_ptr<ScreenGuard>
StartScreenGuard(const SimEnvironment& environment)
{
	const SessionCardType* type = environment.realCard;
	if (type == nullptr)
		return nullptr;
	auto guard = std::make_unique<ScreenGuard>();
	std::string reason;
	std::string display = environment.realDisplay;
	if (guard->Start(type->keeper(display), [type, display] { return type->server(display); },
			&reason) != B_OK)
		WriteMessageLine("warning: SIM_CARD: " + std::string(type->name) + ": " + reason);
	return guard;
}


// A session whose screens the program cannot set: the line says why, and where there is a
// display for windows the program's own alert says that it cannot reach the screen, as on a
// card without one. The program's words cannot say why, so the platform's note beside its
// alert does, for a user who started it from a menu and sees no stderr.
void
RefuseSession(SimEnvironment* environment, const std::string& reason)
{
	std::string line = "SIM_CARD: auto: " + reason;
	if (environment->display == SimEnvironment::kDesktop && std::getenv("DISPLAY") == nullptr)
		EndProcess(kEnvironmentError, line);
	WriteMessageLine(line);
	environment->autoCard = false;
	environment->card.screenValid = false;
	environment->cardNote = reason;
}

}	// namespace


void
PostQuitToApplication()
{
	Platform::RequestApplicationQuit();
}


// Fontconfig's start reads its whole configuration and font caches, the longest step
// before the first window can draw its text; it runs beside the rest of the start-up (the
// settings, the card, the connection to the display, the window's construction), and
// whoever needs a font first waits for it to finish.
StandIn::StandIn(SimEnvironment environment, std::unique_ptr<ScreenGuard> screenGuard)
	:
	fEnvironment(std::move(environment)),
	fScreenGuard(std::move(screenGuard)),
	fFontStart([] { ScaledFont(kPlainFont); })
{
}


// The card comes before the stored defaults, since a real screen's defaults are those of
// the monitors it has.
int
StandIn::Open(std::string* error, std::string* warning,
	std::unique_ptr<SdlStartEnvironment> sdlEnvironment)
{
	std::vector<std::string> inputs = {fEnvironment.scriptPath, fEnvironment.cardPath,
		fEnvironment.settingsFolder + "/" + StoredDefaults::kFileName,
		fEnvironment.settingsFolder + "/" + StoredDefaults::kScreensFileName};
	if (!fEnvironment.tracePath.empty()
		&& fTrace.Open(fEnvironment.tracePath, error, inputs) != B_OK) {
		*error = "SIM_TRACE: " + *error;
		return kEnvironmentError;
	}
	int status = _OpenCard(error);
	if (status != 0)
		return status;
	if (!fDefaults.Load(fEnvironment.settingsFolder, warning, fCard->Monitors(),
			fCard->FormerMonitors())) {
		*error = "SIM_SETTINGS: " + *warning;
		warning->clear();
		fTrace.WriteExit(kEnvironmentError);
		return kEnvironmentError;
	}
	return _OpenPresenter(error, std::move(sdlEnvironment));
}


int
StandIn::_OpenCard(std::string* error)
{
	const SessionCardType* type = fEnvironment.realCard;
	if (type == nullptr) {
		fCard = std::make_unique<SimulatedCard>(fEnvironment.card);
		fCardNote = fEnvironment.cardNote;
		return 0;
	}
	fCard = OpenRealCard(fEnvironment, error);
	if (fCard == nullptr) {
		fTrace.WriteExit(kEnvironmentError);
		return kEnvironmentError;
	}
	std::string card = type->name;
	fCardScreen = type->screen(fEnvironment.realDisplay);
	fCard->SetLostHook([this, card](const std::string& what) {
		_HostLost("SIM_CARD: " + card, fCardScreen, true, what);
	});
	fCardNote = fCard->CannotChangeMonitors();
	if (!fCardNote.empty())
		WriteMessageLine("warning: SIM_CARD: " + card + ": " + fCardNote);
	return 0;
}


// A display that was asked for must be there; one that $DISPLAY only suggests may not be.
// The window display opens beside the rest of the start-up, so a window display that was
// asked for and cannot be opened ends the process only once the server first needs it.
int
StandIn::_OpenPresenter(std::string* error, std::unique_ptr<SdlStartEnvironment> sdlEnvironment)
{
	if (fEnvironment.display == SimEnvironment::kDesktop) {
		if (fEnvironment.realCard != nullptr && fEnvironment.realDisplay.empty()
			&& getenv("DISPLAY") == nullptr) {
			*error = "SIM_DISPLAY: desktop: this session has no X server for the windows "
				"(DISPLAY is not set), and the program opens no Wayland windows of its own";
			fTrace.WriteExit(kEnvironmentError);
			return kEnvironmentError;
		}
		fWindowHost = std::make_unique<OpeningWindowHost>(
			[this, look = ProgramLook()](std::string* reason) {
				return XHostPresenter::Open(fEnvironment.realDisplay, look,
					[this](const std::string& display) {
						_HostLost("SIM_DISPLAY: desktop", display, false);
					}, reason);
			},
			[this](const std::string& reason) {
				fTrace.WriteExit(kEnvironmentError);
				EndProcess(kEnvironmentError, "SIM_DISPLAY: desktop: " + reason);
			});
		return 0;
	}
	if (fEnvironment.display != SimEnvironment::kHeadless) {
		auto opening = std::make_unique<OpeningWindowDisplay>(ProgramLook(),
			[this](const std::string& display) {
				_HostLost("SIM_DISPLAY: window", display, false);
			},
			fEnvironment.display == SimEnvironment::kWindow,
			[this](const std::string& reason) {
				fTrace.WriteExit(kEnvironmentError);
				EndProcess(kEnvironmentError, "SIM_DISPLAY: window: " + reason);
			},
			std::move(sdlEnvironment));
		fWindowDisplay = opening.get();
		fScreenPresenter = std::move(opening);
		return 0;
	}
	if (fScreenPresenter == nullptr)
		fScreenPresenter = std::make_unique<HeadlessPresenter>();
	return 0;
}


// Only headless does the script quit the application at its end: in a window the person
// watching may go on using it. A window display that was only suggested may not have
// opened, which is known for certain only once its opening has ended.
void
StandIn::Begin(std::vector<ScriptCommand> commands)
{
	auto headless = [this] { return fWindowHost == nullptr && !fScreenPresenter->IsVisible(); };
	if (fWindowHost != nullptr)
		fDesktop = std::make_unique<Desktop>(*fCard, fDefaults, fTrace, *fWindowHost,
			PostQuitToApplication);
	else
		fDesktop = std::make_unique<Desktop>(*fCard, fDefaults, fTrace, *fScreenPresenter,
			PostQuitToApplication);
	ScriptRunner::Hooks hooks;
	hooks.quitApplication = PostQuitToApplication;
	hooks.fail = [this](const ScriptError& error) { _ScriptFailed(error); };
	if (fWindowDisplay != nullptr)
		hooks.awaitDisplay = [this] { fWindowDisplay->AwaitOpening(); };
	fRunner = std::make_unique<ScriptRunner>(*fDesktop, std::move(commands),
		std::move(headless), std::move(hooks));
	fSignals.Start([this] { _EndRequested(); });
	if (fScreenGuard != nullptr && fScreenGuard->IsAlive())
		fScreenGuard->Watch([this] { _GuardEnded(); });
}


// Nothing would put a tried mode back if the program ended now, so a test under way goes
// straight to its way back; later sets are refused.
void
StandIn::_GuardEnded()
{
	bool trial = fProvisional.Current().has_value();
	WriteMessageLine(std::string("warning: the screen guard has ended")
		+ (trial ? "; the test puts the screen back now" : "")
		+ "; the screen is not changed any more");
	if (trial)
		Clock::Default().CutShort();
}


DisplayServer&
StandIn::Server()
{
	return *fDesktop;
}


// The note's own showing only tells the first window's showing that the note is up.
void
StandIn::WindowShown()
{
	if (sShowingNote) {
		std::lock_guard<std::mutex> lock(fNoteLock);
		fNoteShown = true;
		fNoteChanged.notify_all();
		return;
	}
	std::call_once(fFirstWindow, [this] {
		_ShowCardNote();
		fRunner->Start();
	});
}


// The alert waits on a thread of its own, as nothing of the program waits for it; a quit
// answers it like any other. It is on screen, in front of the first window, before a script
// starts, so that a script finds the alerts in one order.
void
StandIn::_ShowCardNote()
{
	if (fCardNote.empty())
		return;
	fCardNoteAlert = std::thread([this] {
		sShowingNote = true;
		std::string text = fCardNote.back() == '.' ? fCardNote : fCardNote + ".";
		text[0] = char(toupper(static_cast<unsigned char>(text[0])));
		(new BAlert("Monitors Cannot Change", text.c_str(), "OK", NULL, NULL,
			B_WIDTH_AS_USUAL, B_WARNING_ALERT))->Go();
	});
	std::unique_lock<std::mutex> lock(fNoteLock);
	fNoteChanged.wait(lock, [this] { return fNoteShown; });
}


// The script ends with the application: there is nothing left for it to act on.
void
StandIn::ApplicationEnded()
{
	fSignals.Stop();
	{
		std::lock_guard<std::mutex> lock(fEndLock);
		fEnded = true;
	}
	fDesktop->CancelWaits();
	fRunner->Stop();
	fRunner->Join();
	if (fCardNoteAlert.joinable())
		fCardNoteAlert.join();
	fFontStart.join();
	fTrace.WriteExit(0);
}


// On a screen with a guard, the first set of a handler is refused while another program
// tests a mode on the screen, and when the guard has gone or does not answer; the card's
// whole state is captured as the way back, which the guard holds with the deadline of the
// set.
status_t
StandIn::ProvisionalModeBegins(uint32 workspace, const display_mode& mode,
	RestorePoint* wayBack)
{
	if (std::optional<ProvisionalMode::Previous> begun = fProvisional.Current())
		return _LaterSet(*begun, workspace, mode, wayBack);
	ProvisionalMode::Previous previous;
	previous.workspace = workspace;
	if (fDesktop->GetMode(workspace, &previous.mode) != B_OK)
		return B_OK;
	if (fScreenGuard != nullptr) {
		if (!fScreenGuard->IsAlive())
			return B_NOT_ALLOWED;
		if (workspace == fDesktop->CurrentWorkspace())
			previous.held = fCard->Capture();
		if (!previous.held.state.empty()) {
			previous.dueMs = GuardProcess::Now() + kSetAllowanceMs + kGuardGraceMs;
			status_t armed = fScreenGuard->Arm(*previous.dueMs, previous.held.state);
			if (armed != B_OK)
				return armed;
		}
	}
	fProvisional.Begin(previous);
	return B_OK;
}


// A later set of the handler that sets the workspace's mode from before is its way back,
// and puts back the whole state captured then. Past the deadline the guard has dealt with
// the screen, and the program must not undo what the guard did, or what was changed by hand
// since, unless the guard could not put the screen back; before it, the guard holds the way
// back again with the deadline of this set, and the way back goes ahead even when the guard
// does not answer.
status_t
StandIn::_LaterSet(const ProvisionalMode::Previous& begun, uint32 workspace,
	const display_mode& mode, RestorePoint* wayBack)
{
	if (workspace == begun.workspace && memcmp(&mode, &begun.mode, sizeof(mode)) == 0)
		*wayBack = begun.held;
	if (fScreenGuard == nullptr || !begun.dueMs)
		return B_OK;
	if (GuardProcess::Now() > *begun.dueMs) {
		GuardProcess::Outcome outcome = fScreenGuard->LateOutcome(kLateWordMs);
		return outcome == GuardProcess::kPutBack || outcome == GuardProcess::kLeftAlone
			? B_TIMED_OUT : B_OK;
	}
	int64 due = GuardProcess::Now() + kSetAllowanceMs + kGuardGraceMs;
	fProvisional.SetDue(due);
	fScreenGuard->Arm(due, begun.held.state);
	return B_OK;
}


// Once the set has returned, the program must go on to its trial or be done within the
// guard's grace; the guard learns what the set left on the screen.
void
StandIn::ProvisionalModeSet()
{
	std::optional<ProvisionalMode::Previous> begun = fProvisional.Current();
	if (fScreenGuard == nullptr || !begun || !begun->dueMs)
		return;
	std::string set = fCard->Capture().state;
	int64 due = GuardProcess::Now() + kGuardGraceMs;
	if (due > *begun->dueMs)
		return;
	fScreenGuard->Due(due, set);
	fProvisional.SetShown(set);
	fProvisional.SetDue(due);
}


// The trial lasts as long as the sleep, and the guard gives the program a little more.
void
StandIn::ProvisionalModeSleeps(bigtime_t duration)
{
	std::optional<ProvisionalMode::Previous> begun = fProvisional.Current();
	if (fScreenGuard == nullptr || !begun || !begun->dueMs)
		return;
	int64 due = GuardProcess::Now() + duration / 1000 + kGuardGraceMs;
	fScreenGuard->Due(due, begun->set);
	fProvisional.SetDue(due);
}


void
StandIn::ProvisionalModeEnded()
{
	fProvisional.End();
	if (fScreenGuard == nullptr)
		return;
	fScreenGuard->Disarm();
}


// Quits as the user's own quit request would, with no sleep left to wait out: a test under
// way goes straight to its restore. The quit is asked first, so that what was clicked during
// the test is already dropped when the restore ends the handler.
void
StandIn::_EndRequested()
{
	std::lock_guard<std::mutex> lock(fEndLock);
	if (fEnded)
		return;
	PostQuitToApplication();
	Clock::Default().Interrupt();
}


// Nothing can be shown, or set, any more, and the thread that found out cannot go back to
// the display to let the application's quit round go on, so the process ends here. A lost
// connection is not a lost screen: when the display still answers (another client killed
// the connection), the mode that a test had under way is put back, by the program over the
// card's own connection when that still works, else by the guard once the process has
// ended; only a screen that is gone leaves the guard nothing to do. The first thread to
// find a loss ends the process, any other waits for that.
void
StandIn::_HostLost(const std::string& variable, const std::string& display, bool card,
	const std::string& what)
{
	static std::atomic<bool> sEnding{false};
	if (sEnding.exchange(true))
		for (;;)
			pause();
	std::string ignored;
	bool gone = !what.empty()
		|| ProbeDisplay(display.c_str(), kDisplayAnswerTimeout, &ignored) != B_OK;
	bool cardLost = card || (gone && display == fCardScreen);
	std::optional<ProvisionalMode::Previous> previous = fProvisional.Current();
	if (fDesktop != nullptr && previous && !cardLost)
		fDesktop->RestoreMode(previous->workspace, previous->mode, false, previous->held);
	if (fScreenGuard != nullptr && (gone || !cardLost))
		fScreenGuard->Disarm();
	int status = gone ? kHostDisplayLost : kHostConnectionLost;
	fTrace.WriteExit(status);
	EndProcess(status, variable + (gone ? ": " + (what.empty() ? "the display " + display
		: what) + " went away" : ": the connection to the display " + display + " was "
			"closed, though the display is still there"));
}


void
StandIn::_ScriptFailed(const ScriptError& error)
{
	std::string line = "script line " + std::to_string(error.line) + ": " + error.what;
	fTrace.WriteExit(kScriptError);
	EndProcess(kScriptError, line);
}


Platform*
StandIn::Start(const char*)
{
	QuitSignals::Block();
	SimEnvironment environment;
	std::string error;
	if (!ReadEnvironment([](const char* name) { return std::getenv(name); }, &environment,
			&error)
		|| !PrepareSettingsFolder(environment.settingsFolder, &error))
		EndProcess(kEnvironmentError, error);
	if (!SettleAutoCard(&environment, &error))
		RefuseSession(&environment, error);
	Clock::Default().SetVirtual(environment.virtualClock);
	std::string scriptPath = environment.scriptPath;
	std::unique_ptr<ScreenGuard> screenGuard = StartScreenGuard(environment);
	int status;
	std::string warning;
	StandIn* standIn;
	auto sdlEnvironment = std::make_unique<SdlStartEnvironment>(
		environment.display == SimEnvironment::kWindow
		|| environment.display == SimEnvironment::kWindowIfReachable);
	standIn = new StandIn(std::move(environment), std::move(screenGuard));
	status = standIn->Open(&error, &warning, std::move(sdlEnvironment));
	if (status != 0)
		EndProcess(status, error);
	if (!warning.empty())
		WriteMessageLine("warning: " + warning);
	standIn->Begin(LoadScript(scriptPath, standIn->RequestTrace()));
	return standIn;
}

}	// namespace BPrivate
