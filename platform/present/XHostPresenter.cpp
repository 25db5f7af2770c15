#include "XHostPresenter.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace BPrivate {

namespace {

// The distance from a point to a rectangle, 0 inside it.
float
Distance(BRect rect, BPoint where)
{
	float dx = std::max({rect.left - where.x, 0.0f, where.x - rect.right});
	float dy = std::max({rect.top - where.y, 0.0f, where.y - rect.bottom});
	return std::hypot(dx, dy);
}


float
Area(BRect rect)
{
	return (rect.Width() + 1) * (rect.Height() + 1);
}

}	// namespace


std::unique_ptr<XHostPresenter>
XHostPresenter::Open(const std::string& display, HostWindowLook look, HostLostHook lost,
	std::string* error)
{
	std::unique_ptr<XHostConnection> connection = XHostConnection::Open(display, error);
	if (connection == nullptr)
		return nullptr;
	std::unique_ptr<WakePipe> wake = WakePipe::Open();
	if (wake == nullptr) {
		*error = "cannot make the wake pipe";
		return nullptr;
	}
	const char* variable = std::getenv("DISPLAY");
	std::string name = !display.empty() ? display : variable != nullptr ? variable : "";
	return std::unique_ptr<XHostPresenter>(new XHostPresenter(std::move(connection),
		std::move(look), std::move(wake), std::move(name), std::move(lost)));
}


XHostPresenter::XHostPresenter(std::unique_ptr<XHostConnection> connection,
	HostWindowLook look, std::unique_ptr<WakePipe> wake, std::string name, HostLostHook lost)
	:
	fX(std::move(connection)),
	fConnection(fX->Connection()),
	fLook(std::move(look)),
	fWake(std::move(wake)),
	fContext(xcb_generate_id(fConnection)),
	fName(std::move(name)),
	fLostHook(std::move(lost))
{
	xcb_create_gc(fConnection, fContext, fX->Screen().root, 0, nullptr);
	xcb_flush(fConnection);
}


XHostPresenter::~XHostPresenter()
{
	_CloseMenu();
	for (const HostWindow& window : fWindows)
		xcb_destroy_window(fConnection, window.id);
	xcb_free_gc(fConnection, fContext);
	if (fBusyCursor != XCB_CURSOR_NONE)
		xcb_free_cursor(fConnection, fBusyCursor);
	xcb_flush(fConnection);
	fX.reset();
}


// Everything the connection has already read is handled first: poll would not see it.
void
XHostPresenter::Wait(const std::function<void(const InputEvent&)>& input,
	const std::function<void()>& /*closeRequested*/, PresentDeadline deadline)
{
	for (const InputEvent& news : fNews)
		input(news);
	bool handled = !fNews.empty();
	fNews.clear();
	while (xcb_generic_event_t* event = xcb_poll_for_queued_event(fConnection)) {
		_Handle(event, input);
		free(event);
		handled = true;
	}
	if (handled || !_Sleep(deadline))
		return;
	while (xcb_generic_event_t* event = xcb_poll_for_event(fConnection)) {
		_Handle(event, input);
		free(event);
	}
	if (!fLost && xcb_connection_has_error(fConnection)) {
		fLost = true;
		fLostHook(fName);
	}
}


// Sleeps until the connection or the wake pipe has something, or the deadline; returns
// whether the connection may have. A lost connection is no longer waited on.
bool
XHostPresenter::_Sleep(PresentDeadline deadline)
{
	xcb_flush(fConnection);
	int timeout = -1;
	if (deadline != kNoDeadline) {
		auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline
			- std::chrono::steady_clock::now());
		timeout = int(std::clamp<int64>(left.count(), 0, 0x7fffffff));
	}
	pollfd fds[2] = {{fWake->ReadFd(), POLLIN, 0},
		{xcb_get_file_descriptor(fConnection), POLLIN, 0}};
	int count = poll(fds, fLost ? 1 : 2, timeout);
	if (count > 0 && (fds[0].revents & POLLIN) != 0)
		fWake->Drain();
	return count > 0 && !fLost;
}


void
XHostPresenter::Wake()
{
	fWake->Wake();
}


void
XHostPresenter::PresentWindows(const HostedScene& scene)
{
	bool destroyed = _DestroyGone(scene);
	// Without a window manager the keyboard would stay with the root once the window that
	// had it is gone (an answered alert): the front window takes it back.
	HostWindow* front = scene.windows.empty() ? nullptr : _Find(scene.windows.back().token);
	if (destroyed && front != nullptr && !front->reparented)
		xcb_set_input_focus(fConnection, XCB_INPUT_FOCUS_PARENT, front->id, XCB_CURRENT_TIME);
	for (const HostedWindow& window : scene.windows) {
		if (HostWindow* host = _Find(window.token))
			_Update(*host, window);
		else
			_Create(window);
	}
	_PresentMenu(scene.menu);
	xcb_flush(fConnection);
}


// Of the monitors that hold the point the smallest wins, since a monitor may be declared
// over a part of another one (RandR lets a user split one output into two monitors).
// A reply read here may bring events with it, which only the server's thread takes from
// the connection; waking it makes sure none waits for the next one.
BRect
XHostPresenter::MonitorAt(BPoint where)
{
	std::vector<BRect> monitors = fX->Monitors();
	Wake();
	BRect best = monitors.front();
	for (BRect monitor : monitors) {
		float distance = Distance(monitor, where);
		float bestDistance = Distance(best, where);
		if (distance < bestDistance || (distance == bestDistance && Area(monitor) < Area(best)))
			best = monitor;
	}
	return best;
}

}	// namespace BPrivate
