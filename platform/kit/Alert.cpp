// BAlert: a modal window with a text and one to three buttons. Go shows it and blocks the
// calling thread until a button is pressed (by a click, Space on the focused button, Enter,
// which presses the last button, or the button's shortcut; Escape presses the only button of
// an alert that has one), deletes the alert and returns the button's index; a quit request
// to the alert (the application quitting) makes Go return -1, and an alert shown while the
// application is on its way to quit is given that request at once, since no round of the
// quit may be left to ask it.
//
// While Go blocks, the calling looper's lock is given up completely and taken back afterwards:
// a departure from the platform that lets the server, the dump and the application's quit
// round reach a window waiting in an alert. The blocked thread touches nothing meanwhile.
#include "AlertData.h"

#include "support/Activity.h"
#include "LooperData.h"
#include "Platform.h"
#include "WindowData.h"

#include "server/DisplayServer.h"

#include <AppDefs.h>
#include <Message.h>

namespace {

// The head that holds the window the alert is made from (the looper making it), so that an
// alert never lies across two heads; the primary head for an alert made from no window.
BRect
HeadFrame()
{
	BPrivate::Platform* platform = BPrivate::Platform::Current();
	if (platform == nullptr)
		return BRect(0, 0, 639, 479);
	BWindow* window = dynamic_cast<BWindow*>(BPrivate::LooperData::CurrentLooper());
	return platform->Server().HeadFrameHolding(window != NULL ? window->Frame() : BRect());
}

}	// namespace


namespace BPrivate {

void
AlertResult::Set(int32 index)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fSet)
		return;
	fSet = true;
	fIndex = index;
	if (fCallerWaiting)
		Activity::Default().Begin();
	fDone.notify_all();
}


int32
AlertResult::Wait(bool callerBusy)
{
	std::unique_lock<std::mutex> guard(fLock);
	if (callerBusy && !fSet) {
		fCallerWaiting = true;
		Activity::Default().End();
	}
	fDone.wait(guard, [this] { return fSet; });
	return fIndex;
}


int32
AlertData::ButtonForKey(const char* bytes) const
{
	if (bytes == NULL || bytes[0] == '\0' || bytes[1] != '\0')
		return -1;
	for (size_t index = 0; index < fShortcuts.size(); index++) {
		if (fShortcuts[index] == bytes[0])
			return int32(index);
	}
	return bytes[0] == B_ESCAPE && fButtons.size() == 1 ? 0 : -1;
}


void
AlertData::Describe(WindowState* state) const
{
	state->kind = "alert";
	state->text = fText;
	state->buttons = fLabels;
	state->alertType = fType;
}

}	// namespace BPrivate


BAlert::BAlert(const char* title, const char* text, const char* button0,
	const char* button1, const char* button2, button_width width, alert_type type)
	:
	BAlert(title, text, button0, button1, button2, width, B_EVEN_SPACING, type)
{
}


// The labels end at the first one missing; an alert given none gets "OK", so that it can
// always be answered.
BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, button_spacing spacing, alert_type type)
	:
	BWindow(BPrivate::AlertData::Frame(text, HeadFrame()), title, B_MODAL_WINDOW,
		B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
	fAlertData(new BPrivate::AlertData)
{
	fAlertData->fText = text != NULL ? text : "";
	fAlertData->fType = type;
	for (const char* label : {button0, button1, button2}) {
		if (label == NULL)
			break;
		fAlertData->fLabels.push_back(label);
	}
	if (fAlertData->fLabels.empty())
		fAlertData->fLabels.push_back("OK");
	BPrivate::WindowData& window = BPrivate::WindowData::Of(this);
	window.fKind = "alert";
	window.fAlert = fAlertData;
	fAlertData->Build(this, width, spacing);
	window.Publish();
}


// The alert leaves the screen and the application before its caller is woken, so that
// whatever the caller does next (even ending the application) happens with the alert gone;
// what is left to delete afterwards belongs to the alert alone.
BAlert::~BAlert()
{
	_Leave();
	BPrivate::WindowData::Of(this).fAlert = nullptr;
	fAlertData->fResult->Set(fAlertData->fChosen);
	delete fAlertData;
}


int32
BAlert::Go()
{
	std::shared_ptr<BPrivate::AlertResult> result = fAlertData->fResult;
	BLooper* caller = BPrivate::LooperData::CurrentLooper();
	bool inMessage = BPrivate::LooperData::InMessage();
	if (inMessage)
		BPrivate::LooperData::HandlerWaitsForUser();
	// Posted before the alert runs: once it is on screen, the quit round may answer it and
	// it deletes itself, so it must not be reached after Show.
	if (BPrivate::Platform::ApplicationQuitting())
		PostMessage(B_QUIT_REQUESTED);
	Show();
	int32 locks = caller != NULL ? BPrivate::LooperData::ReleaseAll(caller) : 0;
	bool park = caller != NULL && inMessage;
	if (park)
		BPrivate::LooperData::Of(caller).Park();
	int32 index = result->Wait(inMessage);
	if (park)
		BPrivate::LooperData::Of(caller).Unpark();
	if (caller != NULL)
		BPrivate::LooperData::Reacquire(caller, locks);
	return index;
}


alert_type
BAlert::Type() const
{
	return fAlertData->fType;
}


int32
BAlert::CountButtons() const
{
	return int32(fAlertData->fLabels.size());
}


void
BAlert::SetShortcut(int32 index, char key)
{
	if (index >= 0 && index < CountButtons())
		fAlertData->fShortcuts[size_t(index)] = key;
}


// A shortcut presses its button as a click would, whichever control has the focus.
void
BAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
	const char* bytes = NULL;
	int32 index = -1;
	if (message->what == B_KEY_DOWN && message->FindString("bytes", &bytes) == B_OK)
		index = fAlertData->ButtonForKey(bytes);
	if (index < 0) {
		BWindow::DispatchMessage(message, handler);
		return;
	}
	fAlertData->fButtons[size_t(index)]->Invoke();
}


void
BAlert::MessageReceived(BMessage* message)
{
	int32 index = -1;
	if (message->what != BPrivate::kMsgAlertButton) {
		BWindow::MessageReceived(message);
		return;
	}
	if (message->FindInt32("index", &index) == B_OK && index >= 0 && index < CountButtons()) {
		fAlertData->fChosen = index;
		Quit();
	}
}


bool
BAlert::QuitRequested()
{
	fAlertData->fChosen = -1;
	return true;
}
