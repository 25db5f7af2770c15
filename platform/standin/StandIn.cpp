#include "StandIn.h"

#include "SessionCard.h"
#include "card/SimulatedCard.h"
#include "kit/ResourceFormat.h"
#include "kit/Resources.h"
#include "present/HeadlessPresenter.h"
#include "present/NoBusAutolaunch.h"
#include "present/WindowDisplay.h"
#include "present/XHostPresenter.h"
#include "render/FontCache.h"
#include "support/Clock.h"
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
	kHostDisplayLost = 4
};

// How long the guard waits past the end of a tried mode's time for the program to put the
// screen back itself.
const int64 kGuardGraceMs = 1000;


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
	std::string warning;
	status_t status = guard->Start(type->keeper(environment.realDisplay),
		type->screen(environment.realDisplay), &reason, &warning);
	std::string card = type->name;
	if (!warning.empty())
		WriteMessageLine("warning: SIM_CARD: " + card + ": " + warning);
	if (status != B_OK)
		WriteMessageLine("warning: SIM_CARD: " + card + ": " + reason);
	return guard;
}



// A session whose screens the program cannot set: the line says why, and where there is a
// display for windows the program's own alert says that it cannot reach the screen, as on a
// card without one.
void
RefuseSession(SimEnvironment* environment, const std::string& line)
{
	if (environment->display == SimEnvironment::kDesktop && std::getenv("DISPLAY") == nullptr)
		EndProcess(kEnvironmentError, line);
	WriteMessageLine(line);
	environment->autoCard = false;
	environment->card.screenValid = false;
}

}	// namespace


void
PostQuitToApplication()
{
	if (be_app != NULL)
		be_app->PostMessage(B_QUIT_REQUESTED);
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
StandIn::Open(std::string* error, std::string* warning)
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
	if (!fDefaults.Load(fEnvironment.settingsFolder, warning, fCard->Monitors())) {
		*error = "SIM_SETTINGS: " + *warning;
		warning->clear();
		fTrace.WriteExit(kEnvironmentError);
		return kEnvironmentError;
	}
	return _OpenPresenter(error);
}


int
StandIn::_OpenCard(std::string* error)
{
	const SessionCardType* type = fEnvironment.realCard;
	if (type == nullptr) {
		fCard = std::make_unique<SimulatedCard>(fEnvironment.card);
		return 0;
	}
	fCard = OpenRealCard(fEnvironment, error);
	if (fCard == nullptr) {
		fTrace.WriteExit(kEnvironmentError);
		return kEnvironmentError;
	}
	std::string card = type->name;
	fCardScreen = type->screen(fEnvironment.realDisplay);
	fCard->SetLostHook([this, card] { _HostLost("SIM_CARD: " + card, fCardScreen); });
	fCardNote = fCard->CannotChangeMonitors();
	if (!fCardNote.empty())
		WriteMessageLine("warning: SIM_CARD: " + card + ": " + fCardNote);
	return 0;
}


// A display that was asked for must be there; one that $DISPLAY only suggests may not be.
int
StandIn::_OpenPresenter(std::string* error)
{
	if (fEnvironment.display == SimEnvironment::kDesktop) {
		if (fEnvironment.realCard != nullptr && fEnvironment.realDisplay.empty()
			&& getenv("DISPLAY") == nullptr) {
			*error = "SIM_DISPLAY: desktop: this session has no X server for the windows "
				"(DISPLAY is not set), and the program opens no Wayland windows of its own";
			fTrace.WriteExit(kEnvironmentError);
			return kEnvironmentError;
		}
		std::string reason;
		fWindowHost = XHostPresenter::Open(fEnvironment.realDisplay,
			ProgramLook(), [this](const std::string& display) {
				_HostLost("SIM_DISPLAY: desktop", display);
			}, &reason);
		if (fWindowHost == nullptr) {
			*error = "SIM_DISPLAY: desktop: " + reason;
			fTrace.WriteExit(kEnvironmentError);
			return kEnvironmentError;
		}
		return 0;
	}
	if (fEnvironment.display != SimEnvironment::kHeadless) {
		std::string reason;
		fScreenPresenter = OpenWindowDisplay(ProgramLook(),
			[this](const std::string& display) { _HostLost("SIM_DISPLAY: window", display); },
			&reason);
		if (fScreenPresenter == nullptr && fEnvironment.display == SimEnvironment::kWindow) {
			*error = "SIM_DISPLAY: window: " + reason;
			fTrace.WriteExit(kEnvironmentError);
			return kEnvironmentError;
		}
	}
	if (fScreenPresenter == nullptr)
		fScreenPresenter = std::make_unique<HeadlessPresenter>();
	return 0;
}


// Only headless does the script quit the application at its end: in a window the person
// watching may go on using it.
void
StandIn::Begin(std::vector<ScriptCommand> commands)
{
	bool headless = fWindowHost == nullptr && !fScreenPresenter->IsVisible();
	if (fWindowHost != nullptr)
		fDesktop = std::make_unique<Desktop>(*fCard, fDefaults, fTrace, *fWindowHost,
			PostQuitToApplication);
	else
		fDesktop = std::make_unique<Desktop>(*fCard, fDefaults, fTrace, *fScreenPresenter,
			PostQuitToApplication);
	ScriptRunner::Hooks hooks;
	hooks.quitApplication = PostQuitToApplication;
	hooks.fail = [this](const ScriptError& error) { _ScriptFailed(error); };
	fRunner = std::make_unique<ScriptRunner>(*fDesktop, std::move(commands), headless,
		std::move(hooks));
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


void
StandIn::WindowShown()
{
	std::call_once(fFirstWindow, [this] {
		fRunner->Start();
		_ShowCardNote();
	});
}


// The alert waits on a thread of its own, as nothing of the program waits for it; a quit
// answers it like any other.
void
StandIn::_ShowCardNote()
{
	if (fCardNote.empty())
		return;
	fCardNoteAlert = std::thread([this] {
		std::string text = fCardNote + ".";
		text[0] = char(toupper(static_cast<unsigned char>(text[0])));
		(new BAlert("Monitors Cannot Change", text.c_str(), "OK", NULL, NULL,
			B_WIDTH_AS_USUAL, B_WARNING_ALERT))->Go();
	});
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
// tests a mode on the screen, and when the guard has gone; the card keeps its whole state as
// the way back.
status_t
StandIn::ProvisionalModeBegins(uint32 workspace)
{
	if (std::optional<ProvisionalMode::Previous> begun = fProvisional.Current())
		return _LaterSet(*begun);
	ProvisionalMode::Previous previous;
	previous.workspace = workspace;
	if (fDesktop->GetMode(workspace, &previous.mode) != B_OK)
		return B_OK;
	if (fScreenGuard != nullptr) {
		if (!fScreenGuard->IsAlive())
			return B_NOT_ALLOWED;
		if (!fScreenGuard->TryLock())
			return B_BUSY;
		if (workspace == fDesktop->CurrentWorkspace())
			previous.held = fCard->KeepRestorePoint(previous.mode);
		if (!previous.held.empty())
			fScreenGuard->Arm(previous.held);
	}
	fProvisional.Begin(previous);
	return B_OK;
}


// A later set of the handler is its way back. Past the deadline the guard has dealt with
// the screen, and the program must not undo what the guard did, or what was changed by hand
// since; before it, the guard waits for the program's end alone from here on.
status_t
StandIn::_LaterSet(const ProvisionalMode::Previous& begun)
{
	if (fScreenGuard == nullptr || !begun.dueMs)
		return B_OK;
	if (GuardProcess::Now() > *begun.dueMs)
		return B_TIMED_OUT;
	if (!begun.held.empty())
		fScreenGuard->Arm(begun.held);
	return B_OK;
}


// The trial lasts as long as the sleep, and the guard gives the program a little more.
void
StandIn::ProvisionalModeSleeps(bigtime_t duration)
{
	if (fScreenGuard == nullptr || !fProvisional.Current())
		return;
	int64 due = GuardProcess::Now() + duration / 1000 + kGuardGraceMs;
	fScreenGuard->Due(due, fCard->StateText());
	fProvisional.SetDue(due);
}


void
StandIn::ProvisionalModeEnded()
{
	fProvisional.End();
	if (fScreenGuard == nullptr)
		return;
	fScreenGuard->Disarm();
	fScreenGuard->Unlock();
	fCard->ForgetRestorePoint();
}


// Quits as the user's own quit request would, with no sleep left to wait out: a test under
// way goes straight to its restore.
void
StandIn::_EndRequested()
{
	std::lock_guard<std::mutex> lock(fEndLock);
	if (fEnded)
		return;
	Clock::Default().Interrupt();
	PostQuitToApplication();
}


// Nothing can be shown, or set, any more, and the thread that found out cannot go back to
// the display to let the application's quit round go on, so the process ends here, with the
// mode that a test had under way put back first when its screen is still there. The guard
// has nothing left to do then; the first thread to find a loss ends the process, any other
// waits for that.
void
StandIn::_HostLost(const std::string& variable, const std::string& display)
{
	static std::atomic<bool> sEnding{false};
	if (sEnding.exchange(true))
		for (;;)
			pause();
	std::optional<ProvisionalMode::Previous> previous = fProvisional.Current();
	bool screenGone = !fCardScreen.empty() && display == fCardScreen;
	if (fDesktop != nullptr && previous && !screenGone)
		fDesktop->SetMode(previous->workspace, previous->mode, false);
	if (fScreenGuard != nullptr)
		fScreenGuard->Disarm();
	fTrace.WriteExit(kHostDisplayLost);
	EndProcess(kHostDisplayLost, variable + ": the display " + display + " went away");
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
	{
		NoBusAutolaunch noAutolaunch(environment.display == SimEnvironment::kWindow
			|| environment.display == SimEnvironment::kWindowIfReachable);
		standIn = new StandIn(std::move(environment), std::move(screenGuard));
		status = standIn->Open(&error, &warning);
	}
	if (status != 0)
		EndProcess(status, error);
	if (!warning.empty())
		WriteMessageLine("warning: " + warning);
	standIn->Begin(LoadScript(scriptPath, standIn->RequestTrace()));
	return standIn;
}

}	// namespace BPrivate
