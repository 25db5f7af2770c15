#include "FakePlatform.h"

#include <AppDefs.h>

#include <chrono>
#include <cstring>

namespace BPrivate {

status_t
FakeServer::GetModeList(std::vector<display_mode>* modes)
{
	std::lock_guard<std::mutex> guard(fLock);
	// On a failing status the caller's list is left untouched.
	if (fModeListStatus == B_OK)
		*modes = fModes;
	return fModeListStatus;
}


status_t
FakeServer::GetMode(uint32, display_mode* mode)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fModes.empty())
		return B_ERROR;
	*mode = fModes.front();
	return B_OK;
}


status_t
FakeServer::ProposeMode(display_mode*, const display_mode*, const display_mode*)
{
	return B_OK;
}


status_t
FakeServer::SetMode(uint32, const display_mode&, bool)
{
	return B_OK;
}


int32
FakeServer::AddWindow(WindowClient* client, const WindowState& state)
{
	std::lock_guard<std::mutex> guard(fLock);
	// Tokens count up from 1 and are not used again, so a later window cannot inherit an earlier
	// one's histories.
	int32 token = fNextToken++;
	fClients[token] = client;
	fStates[token] = state;
	fFrames[token].push_back(state.frame);
	fOrder.push_back(token);
	_Changed();
	return token;
}


void
FakeServer::UpdateWindow(int32 token, const WindowState& state)
{
	std::lock_guard<std::mutex> guard(fLock);
	// An update for a removed window must stop here: the [] lookups below would otherwise create
	// its entries anew.
	if (fClients.count(token) == 0)
		return;
	// Compared before the stored state is replaced further down, or the frames would always be
	// equal.
	if (fStates[token].frame != state.frame)
		fFrames[token].push_back(state.frame);
	std::vector<std::shared_ptr<const Pixmap>>& contents = fContents[token];
	// A frame counts as new when its pointer differs from the last one recorded. Updates that
	// carry the same contents, or none, add nothing.
	if (state.contents != nullptr && (contents.empty() || contents.back() != state.contents))
		contents.push_back(state.contents);
	fStates[token] = state;
	_Changed();
}


void
FakeServer::RemoveWindow(int32 token)
{
	std::lock_guard<std::mutex> guard(fLock);
	// Only the client and the state go. NewestOfKind() passes over tokens without a state, so
	// fOrder may keep this one.
	fClients.erase(token);
	fStates.erase(token);
	_Changed();
}


void
FakeServer::OpenMenu(int32 token, const MenuState& menu, BPoint where)
{
	std::lock_guard<std::mutex> guard(fLock);
	fOpened.push_back(OpenedMenu{token, menu, where});
	_Changed();
}


// The condition runs without the lock, so that it may use the accessors; a change made
// while it runs is noticed through the generation count.
bool
FakeServer::WaitFor(const std::function<bool()>& condition)
{
	// One deadline for the whole wait: repeated changes do not extend the ten seconds.
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	std::unique_lock<std::mutex> guard(fLock);
	while (true) {
		// Read before the lock is released. If a change comes in while the condition runs, the
		// numbers differ, and the wait below returns at once instead of missing it.
		uint64 generation = fGeneration;
		guard.unlock();
		bool holds = condition();
		guard.lock();
		if (holds)
			return true;
		if (!fChanged.wait_until(guard, deadline,
				[&] { return fGeneration != generation; }))
			return false;
	}
}


bool
FakeServer::HasWindow(int32 token)
{
	std::lock_guard<std::mutex> guard(fLock);
	return fClients.count(token) != 0;
}


WindowState
FakeServer::StateOf(int32 token)
{
	std::lock_guard<std::mutex> guard(fLock);
	auto found = fStates.find(token);
	// An unknown or removed token gives a default state, not an error.
	return found != fStates.end() ? found->second : WindowState();
}


std::vector<BRect>
FakeServer::FramesOf(int32 token)
{
	std::lock_guard<std::mutex> guard(fLock);
	return fFrames[token];
}


std::vector<std::shared_ptr<const Pixmap>>
FakeServer::ContentsOf(int32 token)
{
	std::lock_guard<std::mutex> guard(fLock);
	return fContents[token];
}


std::vector<OpenedMenu>
FakeServer::OpenedMenus(int32 token)
{
	std::lock_guard<std::mutex> guard(fLock);
	std::vector<OpenedMenu> opened;
	for (const OpenedMenu& menu : fOpened) {
		if (menu.token == token)
			opened.push_back(menu);
	}
	return opened;
}


int32
FakeServer::NewestOfKind(const char* kind)
{
	std::lock_guard<std::mutex> guard(fLock);
	for (auto token = fOrder.rbegin(); token != fOrder.rend(); ++token) {
		auto found = fStates.find(*token);
		if (found != fStates.end() && found->second.kind == kind)
			return *token;
	}
	return -1;
}


void
FakeServer::Post(int32 token, BMessage* message)
{
	std::lock_guard<std::mutex> guard(fLock);
	// The lock is held through the hand-over, so RemoveWindow() cannot take the client away in
	// between. The message passes to the client, or is deleted here when there is none.
	auto found = fClients.find(token);
	if (found != fClients.end())
		found->second->PostFromServer(message);
	else
		delete message;
}


void
FakeServer::Click(int32 token, BPoint where)
{
	// Posts a press and then a release at the same point; the release reports no buttons held.
	// Post() takes the lock itself, so it must not be held here.
	for (uint32 what : {uint32(B_MOUSE_DOWN), uint32(B_MOUSE_UP)}) {
		BMessage* message = new BMessage(what);
		message->AddPoint("where", where);
		message->AddInt32("buttons", what == B_MOUSE_DOWN ? B_PRIMARY_MOUSE_BUTTON : 0);
		message->AddInt32("modifiers", 0);
		message->AddInt32("clicks", 1);
		Post(token, message);
	}
}


void
FakeServer::Key(int32 token, const char* bytes, int32 modifiers)
{
	BMessage* message = new BMessage(B_KEY_DOWN);
	message->AddString("bytes", bytes);
	message->AddInt32("modifiers", modifiers);
	Post(token, message);
}


void
FakeServer::ChooseMenu(int32 token, const void* menu, int32 index)
{
	BMessage* message = new BMessage(kMsgMenuChosen);
	// The pointer serves only as an identity and is not followed here, so a test may pass one that
	// belongs to no menu.
	message->AddPointer("menu", menu);
	message->AddInt32("index", index);
	Post(token, message);
}


namespace {

const ViewState*
FindLabelled(const std::vector<ViewState>& views, const char* label)
{
	for (const ViewState& view : views) {
		// A control matches by label or name, any other view by name alone. A view is tried before
		// its children, and the first match wins.
		if ((view.isControl && view.label == label) || view.name == label)
			return &view;
		if (const ViewState* found = FindLabelled(view.children, label))
			return found;
	}
	return nullptr;
}

}	// namespace


bool
FakeServer::ClickLabel(int32 token, const char* label)
{
	// The view found below points into this copy, so the copy must outlive it.
	WindowState state = StateOf(token);
	const ViewState* view = FindLabelled(state.views, label);
	if (view == nullptr || !view->visibleScreenFrame.IsValid())
		return false;
	BRect visible = view->visibleScreenFrame;
	// Aims at the middle of the visible part and converts from screen to window coordinates: a
	// span from 210 to 400 in a window at 200 gives 305 - 200 = 105.
	Click(token, BPoint((visible.left + visible.right) / 2 - state.frame.left,
		(visible.top + visible.bottom) / 2 - state.frame.top));
	return true;
}


void
FakeServer::_Changed()
{
	// Callers hold fLock, which guards the count that WaitFor() compares.
	fGeneration++;
	fChanged.notify_all();
}


void
FakePlatform::WindowShown()
{
	std::lock_guard<std::mutex> guard(fLock);
	fShown++;
}


void
FakePlatform::ApplicationEnded()
{
	std::lock_guard<std::mutex> guard(fLock);
	fEnded++;
}


status_t
FakePlatform::ProvisionalModeBegins(uint32, const display_mode&, RestorePoint*)
{
	_Told("begin");
	return B_OK;
}


void
FakePlatform::ProvisionalModeSet()
{
	_Told("set");
}


void
FakePlatform::ProvisionalModeSleeps(bigtime_t)
{
	_Told("sleep");
}


void
FakePlatform::ProvisionalModeEnded()
{
	_Told("end");
}


void
FakePlatform::_Told(const char* what)
{
	std::lock_guard<std::mutex> guard(fLock);
	fProvisional.push_back(what);
}


std::vector<std::string>
FakePlatform::Provisional()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fProvisional;
}


void
FakePlatform::ClearProvisional()
{
	std::lock_guard<std::mutex> guard(fLock);
	fProvisional.clear();
}


int32
FakePlatform::Shown()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fShown;
}


int32
FakePlatform::Ended()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fEnded;
}


FakePlatform&
InstallFakePlatform()
{
	// Created on the first call and never deleted, so it outlives each test's application and
	// windows.
	static FakePlatform* sPlatform = new FakePlatform;
	Platform::SetFactory([](const char*) -> Platform* { return sPlatform; });
	return *sPlatform;
}


// Depth first, a view before its children. The result points into the given vector and is valid
// only as long as that is.
const ViewState*
FindViewState(const std::vector<ViewState>& views, const char* name)
{
	for (const ViewState& view : views) {
		if (view.name == name)
			return &view;
		if (const ViewState* found = FindViewState(view.children, name))
			return found;
	}
	return nullptr;
}

}	// namespace BPrivate
