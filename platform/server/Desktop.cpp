#include "Desktop.h"

#include "automation/Trace.h"
#include "kit/Activity.h"
#include "present/Presenter.h"

namespace BPrivate {

Desktop::Desktop(const SimulatedCard& card, StoredDefaults& defaults, Trace& trace,
	Presenter& presenter, std::function<void()> quitApplication)
	:
	fWorkspaces(card, defaults, trace),
	fPresenter(presenter),
	fTrace(trace),
	fQuitApplication(std::move(quitApplication)),
	fRouter(fWindows, fMenu)
{
	fThread = std::thread([this] { _Loop(); });
}


Desktop::~Desktop()
{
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
	status_t status = fWorkspaces.SetMode(workspace, mode, makeDefault);
	_Changed();
	return status;
}


uint32
Desktop::CurrentWorkspace()
{
	return fWorkspaces.Current();
}


void
Desktop::ActivateWorkspace(uint32 workspace)
{
	if (fWorkspaces.Activate(workspace))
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
	{
		std::lock_guard<std::mutex> lock(fLock);
		WindowStack::Change change = fWindows.Update(token, state);
		// Written under the lock so that the frame records of one window keep their order.
		if (change.appeared || change.frameChanged)
			fTrace.Write("frame", {{"window", state.title}, {"frame", RectJson(state.frame)}});
	}
	_Changed();
}


void
Desktop::RemoveWindow(int32 token)
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fRouter.WindowRemoved(token);
		fWindows.Remove(token);
	}
	_Changed();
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
	BRect screen = fWorkspaces.ScreenFrame();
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


// The window closes its own menu, so it is not told about it.
void
Desktop::CloseMenu()
{
	{
		std::lock_guard<std::mutex> lock(fLock);
		fMenu.reset();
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


void
Desktop::_Loop()
{
	auto hostInput = [this](const InputEvent& event) { _Queue(event); };
	auto closeRequested = [this] { fQuitApplication(); };
	std::unique_lock<std::mutex> lock(fLock);
	while (!fQuitting) {
		_RouteQueued(lock);
		if (fDamaged) {
			fDamaged = false;
			lock.unlock();
			_Compose(fWorkspaces.ScreenFrame());
			lock.lock();
			continue;
		}
		lock.unlock();
		fPresenter.Wait(hostInput, closeRequested);
		lock.lock();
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


// Composition happens here, on the server's thread: the drawing layer will paint the
// windows, their decorations and the open menu into the screen of the current mode. Until
// it does, the presentation is shown the empty desktop of that mode's size.
void
Desktop::_Compose(BRect screen)
{
	fPresenter.Present(Pixmap(screen.IntegerWidth() + 1, screen.IntegerHeight() + 1));
}

}	// namespace BPrivate
