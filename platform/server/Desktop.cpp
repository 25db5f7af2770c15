#include "Desktop.h"

#include "DesktopRoads.h"
#include "ServerMessages.h"
#include "support/Trace.h"
#include "card/Card.h"
#include "support/Activity.h"
#include "present/Presenter.h"

#include <algorithm>
#include <cstring>

namespace BPrivate {

Desktop::Desktop(Card& card, StoredDefaults& defaults, Trace& trace,
	ScreenPresenter& presenter, std::function<void()> quitApplication)
	:
	Desktop(card, defaults, trace, static_cast<Presenter&>(presenter),
		std::move(quitApplication))
{
	_Start(std::make_unique<ScreenRoad>(*this, presenter));
}


Desktop::Desktop(Card& card, StoredDefaults& defaults, Trace& trace,
	WindowHost& host, std::function<void()> quitApplication)
	:
	Desktop(card, defaults, trace, static_cast<Presenter&>(host), std::move(quitApplication))
{
	_Start(std::make_unique<HostRoad>(*this, host));
}


Desktop::Desktop(Card& card, StoredDefaults& defaults, Trace& trace, Presenter& presenter,
	std::function<void()> quitApplication)
	:
	fCard(card),
	fWorkspaces(card, defaults, trace),
	fPresenter(presenter),
	fTrace(trace),
	fQuitApplication(std::move(quitApplication)),
	fRouter(fWindows, fMenu)
{
}


// The road is in place before the server's thread and the card's hook can use it.
void
Desktop::_Start(std::unique_ptr<Road> road)
{
	fRoad = std::move(road);
	fThread = std::thread([this] { _Loop(); });
	fCard.SetModeChangedHook([this](const display_mode& mode) { _ScreenChanged(mode); });
}


Desktop::~Desktop()
{
	fCard.SetModeChangedHook(nullptr);
	{
		std::lock_guard<std::mutex> lock(fLock);
		fQuitting = true;
	}
	fPresenter.Wake();
	fThread.join();
	for (size_t i = 0; i < fEvents.size(); i++)
		Activity::Default().End();
}


bool
Desktop::IsValid()
{
	return fWorkspaces.IsValid();
}


status_t
Desktop::GetModeList(std::vector<display_mode>* modes)
{
	return fWorkspaces.GetModeList(modes);
}


status_t
Desktop::GetMode(uint32 workspace, display_mode* mode)
{
	return fWorkspaces.GetMode(workspace, mode);
}


status_t
Desktop::ProposeMode(display_mode* target, const display_mode* low, const display_mode* high)
{
	return fWorkspaces.ProposeMode(target, low, high);
}


status_t
Desktop::SetMode(uint32 workspace, const display_mode& mode, bool makeDefault)
{
	return _SetShown(workspace, [&] { return fWorkspaces.SetMode(workspace, mode, makeDefault); });
}


status_t
Desktop::RestoreMode(uint32 workspace, const display_mode& mode, bool makeDefault,
	const RestorePoint& point)
{
	return _SetShown(workspace, [&] {
		return fWorkspaces.RestoreMode(workspace, mode, makeDefault, point);
	});
}


status_t
Desktop::_SetShown(uint32 workspace, const std::function<status_t()>& set)
{
	display_mode before = fWorkspaces.CurrentMode();
	status_t status = set();
	display_mode after = fWorkspaces.CurrentMode();
	// A default that could not be stored still switched the mode; a refused one did not.
	if ((status == B_OK && workspace == fWorkspaces.Current())
		|| memcmp(&before, &after, sizeof(display_mode)) != 0)
		_ModeShown();
	return status;
}


std::string
Desktop::TakeMovedOutputs()
{
	return fCard.TakeMovedOutputs();
}


uint32
Desktop::CurrentWorkspace()
{
	return fWorkspaces.Current();
}


void
Desktop::ActivateWorkspace(uint32 workspace)
{
	display_mode before = fWorkspaces.CurrentMode();
	if (!fWorkspaces.Activate(workspace))
		return;
	display_mode after = fWorkspaces.CurrentMode();
	if (memcmp(&before, &after, sizeof(display_mode)) != 0)
		_ModeShown();
	else
		_Changed();
}


uint32
Desktop::CountWorkspaces()
{
	return Workspaces::kCount;
}


BRect
Desktop::ScreenFrame()
{
	return fWorkspaces.ScreenFrame();
}


BRect
Desktop::HeadFrameHolding(BRect frame)
{
	return fRoad->HeadFrameHolding(frame);
}


int32
Desktop::AddWindow(WindowClient* client, const WindowState& state)
{
	int32 token;
	{
		std::lock_guard<std::mutex> lock(fLock);
		token = fWindows.Add(client, state);
	}
	if (state.visible)
		UpdateWindow(token, state);
	return token;
}


void
Desktop::UpdateWindow(int32 token, const WindowState& state)
{
	// A window is taken in only once the display can show it, so that a window the trace
	// says appeared is on the host.
	fRoad->AwaitOpening();
	WindowStack::Change change;
	bool busy;
	{
		std::lock_guard<std::mutex> lock(fLock);
		change = fWindows.Update(token, state);
		StackedWindow* window = fWindows.Find(token);
		busy = window != nullptr && window->busy;
		if (window != nullptr)
			window->inputWaitingSince.reset();
		if (change.frameChanged)
			fRoad->FrameChanged(token, state);
		// Written under the lock so that the frame records of one window keep their order.
		if (change.appeared || change.frameChanged)
			fTrace.Write("frame", {{"window", state.title}, {"frame", RectJson(state.frame)}});
	}
	// A window publishes its state each time it gives up its lock; most of those change
	// nothing that is drawn, and composing for them would keep an idle program busy.
	bool present = change.looksDifferent
		&& (state.contents != nullptr || fRoad->PresentsUndrawn());
	if (present)
		_Changed();
	else
		fStateChanged.notify_all();
	// A window that publishes has handled a message and goes on to the input that waits:
	// the server's thread takes a busy one for busy no more.
	if (busy && !present)
		fPresenter.Wake();
}


void
Desktop::RemoveWindow(int32 token)
{
	bool wasVisible;
	{
		std::lock_guard<std::mutex> lock(fLock);
		StackedWindow* window = fWindows.Find(token);
		wasVisible = window != nullptr && window->state.visible;
		fRouter.WindowRemoved(token);
		fWindows.Remove(token);
		fRoad->WindowRemoved(token);
	}
	if (wasVisible)
		_Changed();
	else
		fStateChanged.notify_all();
}


void
Desktop::ActivateWindow(int32 token)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fWindows.BringToFront(token);
		fWindows.Activate(token);
	}
	_Changed();
}


void
Desktop::OpenMenu(int32 token, const MenuState& menu, BPoint where)
{
	BRect screen = fRoad->MenuScreen(where);
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (fWindows.Find(token) == nullptr)
			return;
		BPrivate::OpenMenu open = LayOutMenu(token, menu, where, screen);
		open.generation = ++fMenuGeneration;
		fRouter.OpenMenu(std::move(open));
	}
	_Changed();
}


void
Desktop::Inject(const InputEvent& event)
{
	_Queue(event);
	fPresenter.Wake();
}


void
Desktop::_Queue(const InputEvent& event)
{
	std::lock_guard<std::mutex> lock(fLock);
	Activity::Default().Begin();
	fEvents.push_back(event);
}


void
Desktop::_Changed()
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fDamaged = true;
	}
	fStateChanged.notify_all();
	fPresenter.Wake();
}


// The heads have just been set to a new mode: the monitors show their note of it, and the
// windows it left off the heads are moved back and told where they are now.
void
Desktop::_ModeShown()
{
	display_mode mode = fWorkspaces.CurrentMode();
	{
		std::lock_guard<std::mutex> lock(fLock);
		fNoteUntil = std::chrono::steady_clock::now() + kNoteDuration;
		for (int32 token : fRoad->KeepReachable(mode)) {
			StackedWindow* window = fWindows.Find(token);
			fTrace.Write("frame", {{"window", window->state.title},
				{"frame", RectJson(window->state.frame)}});
			window->client->PostFromServer(MakeWindowMoved(window->state.frame.LeftTop()));
		}
	}
	_Changed();
}


// Another program changed the screen: the current workspace is in what it shows now.
void
Desktop::_ScreenChanged(const display_mode& mode)
{
	if (fWorkspaces.FollowScreen(mode))
		_ModeShown();
}


void
Desktop::_Loop()
{
	auto hostInput = [this](const InputEvent& event) { _Queue(event); };
	auto closeRequested = [this] { fQuitApplication(); };
	std::unique_lock<std::mutex> lock(fLock);
	while (!fQuitting) {
		_RouteQueued(lock);
		_ExpireNote();
		PresentDeadline busyDeadline = _UpdateBusy(lock);
		if (fDamaged) {
			fDamaged = false;
			fRoad->Present(lock);
			continue;
		}
		PresentDeadline deadline = std::min(_NoteDeadline(), busyDeadline);
		lock.unlock();
		fPresenter.Wait(hostInput, closeRequested, deadline);
		lock.lock();
		fDamaged = fDamaged || fRoad->Lost();
	}
}


// Each event is routed with the lock held; the window it is posted to begins its own unit
// of work, so the event's unit ends only after the post.
void
Desktop::_RouteQueued(std::unique_lock<std::mutex>& lock)
{
	while (!fEvents.empty()) {
		InputEvent event = fEvents.front();
		fEvents.pop_front();
		if (fRouter.Route(event))
			fDamaged = true;
		Activity::Default().End();
	}
	lock.unlock();
	fStateChanged.notify_all();
	lock.lock();
}

}	// namespace BPrivate
