/*
 * Plays the display server for the window under test: driver calls are answered from the fields a
 * test has set, and requests are recorded under fLock. Window states arrive through AddWindow and
 * UpdateWindow; those of the tested window are kept as records, while an alert's state is searched
 * for the button to press. The press is queued for the fPresser thread, which posts it to the
 * alert's client as mouse messages. The end of the file installs this display as the platform and
 * creates the application object before the tests run.
 */
#include "FakeDisplay.h"

#include "kit/Platform.h"

#include <AppDefs.h>
#include <Application.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <chrono>

using BPrivate::ViewState;
using BPrivate::WindowState;

namespace {

const char* kWindowTitle = "Bivisor Setup";

// Searches depth first, a view before its children, and returns null if no control has the label.
// The pointer refers into the given views and is good only as long as they are.
const ViewState*
FindButton(const std::vector<ViewState>& views, const std::string& label)
{
	for (const ViewState& view : views) {
		if (view.isControl && view.label == label)
			return &view;
		if (const ViewState* found = FindButton(view.children, label))
			return found;
	}
	return nullptr;
}

// The verdict is written into the proposed mode itself, where the caller reads it from the flags.
status_t
AcceptEverything(display_mode* mode)
{
	mode->flags |= 0x800 | 0x100;
	return B_OK;
}

}	// namespace

// fPresser is the last member declared, so the lock, the condition and fQuit are initialised
// before the thread starts using them.
FakeDisplay::FakeDisplay()
	:
	fPresser(&FakeDisplay::_PressLoop, this)
{
	Reset();
}

FakeDisplay::~FakeDisplay()
{
	{
		// Setting the flag under the lock keeps the presser from missing it between testing its
		// condition and going to sleep.
		std::lock_guard<std::mutex> guard(fLock);
		fQuit = true;
	}
	fChanged.notify_all();
	fPresser.join();
}

void
FakeDisplay::Reset()
{
	std::lock_guard<std::mutex> guard(fLock);
	valid = true;
	modeListStatus = B_OK;
	modes.clear();
	current = {};
	getModeStatus = B_OK;
	setModeStatus = B_OK;
	propose = AcceptEverything;
	fLabels.clear();
	fSetModes.clear();
	fProposals.clear();
	fAlerts.clear();
	fAlertsAnswered = 0;
	fFrames.clear();
	fLastState = WindowState();
}

// Labels add up over several calls. An alert is matched only when its state is published, so a
// label queued later waits for the next update.
void
FakeDisplay::PressInAlerts(std::vector<std::string> labels)
{
	std::lock_guard<std::mutex> guard(fLock);
	fLabels.insert(fLabels.end(), labels.begin(), labels.end());
}

// Counts from the last Reset, not from this call, and returns false on a timeout. True means that
// the mouse messages were posted, not that the alert has closed.
bool
FakeDisplay::WaitForAlerts(size_t count)
{
	std::unique_lock<std::mutex> guard(fLock);
	return fChanged.wait_for(guard, std::chrono::seconds(20),
		[&] { return fAlertsAnswered >= count; });
}

// Like the other record getters, returns a copy taken under the lock, which later requests do not
// change.
std::vector<SetModeCall>
FakeDisplay::SetModes()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fSetModes;
}

std::vector<display_mode>
FakeDisplay::Proposals()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fProposals;
}

std::vector<AlertSeen>
FakeDisplay::Alerts()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fAlerts;
}

std::vector<BRect>
FakeDisplay::Frames()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fFrames;
}

WindowState
FakeDisplay::LastState()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fLastState;
}

bool
FakeDisplay::IsValid()
{
	return valid;
}

status_t
FakeDisplay::GetModeList(std::vector<display_mode>* list)
{
	*list = modes;
	return modeListStatus;
}

status_t
FakeDisplay::GetMode(uint32, display_mode* mode)
{
	std::lock_guard<std::mutex> guard(fLock);
	*mode = current;
	return getModeStatus;
}

status_t
FakeDisplay::ProposeMode(display_mode* target, const display_mode*, const display_mode*)
{
	{
		std::lock_guard<std::mutex> guard(fLock);
		// Recorded before the driver function edits the target, so Proposals() shows what was
		// asked and not the verdict.
		fProposals.push_back(*target);
	}
	// Called without the lock, since fLock is not recursive and the function may itself use the
	// display.
	return propose(target);
}

status_t
FakeDisplay::SetMode(uint32 workspace, const display_mode& mode, bool makeDefault)
{
	std::lock_guard<std::mutex> guard(fLock);
	fSetModes.push_back({workspace, mode, makeDefault});
	// A save whose default could not be stored (a system error) still switched the mode; a
	// refusal did not.
	int error = B_TO_POSIX_ERROR(setModeStatus);
	// With makeDefault set, a converted error of 28 still changes the mode, while 4096 does not;
	// without makeDefault any error leaves it alone.
	if (setModeStatus == B_OK || (makeDefault && error > 0 && error < 4096))
		current = mode;
	return setModeStatus;
}

uint32
FakeDisplay::CurrentWorkspace()
{
	return 2;
}

void
FakeDisplay::ActivateWorkspace(uint32)
{
}

uint32
FakeDisplay::CountWorkspaces()
{
	return 4;
}

BRect
FakeDisplay::ScreenFrame()
{
	// BRect edges are inclusive, so this is 1024x768 whatever mode is set.
	return BRect(0, 0, 1023, 767);
}

int32
FakeDisplay::AddWindow(BPrivate::WindowClient* client, const WindowState& state)
{
	int32 token;
	{
		std::lock_guard<std::mutex> guard(fLock);
		token = fNextToken++;
		fClients[token] = client;
	}
	// Runs after the client is stored, because an alert may be answered at once, and outside the
	// block above, because UpdateWindow takes the lock again.
	UpdateWindow(token, state);
	return token;
}

void
FakeDisplay::UpdateWindow(int32 token, const WindowState& state)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (state.kind == "alert") {
		_AnswerAlert(token, state);
		return;
	}
	if (state.title != kWindowTitle)
		return;
	fLastState = state;
	// Hidden states and repeats of the last frame are left out, so the number of entries counts
	// real changes of frame.
	if (state.visible && (fFrames.empty() || fFrames.back() != state.frame))
		fFrames.push_back(state.frame);
}

void
FakeDisplay::RemoveWindow(int32 token)
{
	std::lock_guard<std::mutex> guard(fLock);
	fClients.erase(token);
}

void
FakeDisplay::ActivateWindow(int32)
{
}

void
FakeDisplay::OpenMenu(int32, const BPrivate::MenuState&, BPoint)
{
}

void
FakeDisplay::Inject(const BPrivate::InputEvent&)
{
}

// Called with the lock held. An alert is answered once, when it is first on screen with its
// button; the press itself is made by the presser thread, outside the alert's publishing.
void
FakeDisplay::_AnswerAlert(int32 token, const WindowState& state)
{
	if (!state.visible || fAnswered[token] || fLabels.empty())
		return;
	// If the alert lacks the button, the label stays at the front and later alerts are matched
	// against it first.
	const ViewState* button = FindButton(state.views, fLabels.front());
	if (button == nullptr)
		return;

	fAnswered[token] = true;
	fAlerts.push_back({state.title, state.text, state.buttons, state.alertType,
		fLabels.front()});
	fLabels.pop_front();
	const BRect frame = button->screenFrame;
	const BPoint centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	// The press is in window coordinates: a centre at (440, 272) in a window at (300, 200) becomes
	// (140, 72).
	fPresses.push_back({fClients[token], centre - state.frame.LeftTop()});
	fChanged.notify_all();
}

void
FakeDisplay::_PressLoop()
{
	std::unique_lock<std::mutex> guard(fLock);
	while (true) {
		// Waiting releases the lock; posting below holds it, so PostFromServer must not call back
		// into a method that locks. On quitting, queued presses are dropped.
		fChanged.wait(guard, [this] { return fQuit || !fPresses.empty(); });
		if (fQuit)
			return;
		const Press press = fPresses.front();
		fPresses.pop_front();
		for (uint32 what : {uint32(B_MOUSE_DOWN), uint32(B_MOUSE_UP)}) {
			BMessage* message = new BMessage(what);
			message->AddPoint("where", press.where);
			message->AddInt32("buttons", what == B_MOUSE_DOWN ? B_PRIMARY_MOUSE_BUTTON : 0);
			message->AddInt32("modifiers", 0);
			message->AddInt32("clicks", 1);
			press.client->PostFromServer(message);
		}
		fAlertsAnswered++;
		fChanged.notify_all();
	}
}

namespace {

class FakePlatform : public BPrivate::Platform {
public:
	BPrivate::DisplayServer& Server() override { return TheDisplay(); }
	void WindowShown() override {}
	void ApplicationEnded() override {}
};

BPrivate::Platform*
MakeFakePlatform(const char*)
{
	static FakePlatform platform;
	return &platform;
}

// The tests' application object: one per process, on the fake display.
class ApplicationEnvironment : public testing::Environment {
public:
	void SetUp() override
	{
		// The factory has to be in place before the application object is constructed on the
		// platform.
		BPrivate::Platform::SetFactory(MakeFakePlatform);
		fApplication = new BApplication("application/x-vnd.Velto-BivisorSetup");
	}

private:
	BApplication* fApplication = nullptr;
};

// Registered during static initialisation, so Google Test runs SetUp before the first test; it
// also takes ownership of the environment.
testing::Environment* const sEnvironment
	= testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}	// namespace

FakeDisplay&
TheDisplay()
{
	static FakeDisplay display;
	return display;
}
