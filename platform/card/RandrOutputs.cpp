#include "RandrOutputs.h"

#include "OutputModes.h"
#include "RandrOutputLayout.h"
#include "support/DisplayProbe.h"

#include <cstdlib>

#include <unistd.h>

namespace BPrivate {

namespace {

// RandR 1.3 brought the primary output and reading the layout without probing.
constexpr uint32 kMajorVersion = 1;
constexpr uint32 kMinorVersion = 3;

// Output properties tell when another monitor comes on the same connector: its EDID changes.
constexpr uint16 kEventMask = XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE
	| XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE
	| XCB_RANDR_NOTIFY_MASK_OUTPUT_PROPERTY;


std::string
DisplayName(const std::string& display)
{
	if (!display.empty())
		return display;
	const char* variable = getenv("DISPLAY");
	return variable != nullptr ? variable : "";
}


const xcb_screen_t*
ScreenOf(xcb_connection_t* connection, int number)
{
	xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
	for (int i = 0; it.rem > 0; i++, xcb_screen_next(&it)) {
		if (i == number)
			return it.data;
	}
	return nullptr;
}


// Whether a lit CRTC shows a mode the probe does not know: one added since.
bool
ShowsUnknownMode(const RandrScreen& screen)
{
	for (const RandrCrtc& crtc : screen.layout.crtcs) {
		if (crtc.mode != 0 && FindModeInfo(screen, crtc.mode) == nullptr)
			return true;
	}
	return false;
}


std::vector<MonitorIdentity>
MonitorsOf(const RandrScreen& screen)
{
	std::vector<MonitorIdentity> monitors;
	for (const RandrOutput& output : screen.outputs)
		monitors.push_back(output.monitor);
	return monitors;
}

}	// namespace


RandrOutputs::RandrOutputs(const std::string& display)
	:
	fDisplayName(DisplayName(display))
{
	int probe = -1;
	if (ProbeDisplay(fDisplayName.c_str(), kDisplayAnswerTimeout, &fInitError, &probe) != B_OK)
		return;
	int screenNumber = 0;
	fConnection = xcb_connect(display.empty() ? nullptr : display.c_str(), &screenNumber);
	close(probe);
	if (xcb_connection_has_error(fConnection)) {
		fInitError = "cannot connect to the X display \"" + fDisplayName + "\"";
		return;
	}
	_Init(screenNumber);
}


RandrOutputs::~RandrOutputs()
{
	if (fListener.joinable()) {
		xcb_client_message_event_t wake = {};
		wake.response_type = XCB_CLIENT_MESSAGE;
		wake.format = 32;
		wake.window = fWakeWindow;
		xcb_send_event(fConnection, 0, fWakeWindow, XCB_EVENT_MASK_NO_EVENT,
			reinterpret_cast<const char*>(&wake));
		xcb_flush(fConnection);
		fListener.join();
	}
	if (fWakeWindow != 0) {
		xcb_destroy_window(fConnection, fWakeWindow);
		xcb_flush(fConnection);
	}
	if (fConnection != nullptr)
		xcb_disconnect(fConnection);
}


// The hidden window only receives the message that ends the backend's thread.
void
RandrOutputs::_Init(int screenNumber)
{
	std::string where = " on the X display \"" + fDisplayName + "\"";
	fScreen = ScreenOf(fConnection, screenNumber);
	const xcb_query_extension_reply_t* extension
		= xcb_get_extension_data(fConnection, &xcb_randr_id);
	if (fScreen == nullptr || extension == nullptr || !extension->present) {
		fInitError = "no RandR extension" + where;
		return;
	}
	if (ColorSpaceOfDepth(fScreen->root_depth) == 0) {
		fInitError = "the screen's depth of " + std::to_string(fScreen->root_depth)
			+ " bits has no colour space" + where;
		return;
	}
	fEventBase = extension->first_event;
	XcbReply<xcb_randr_query_version_reply_t> version(xcb_randr_query_version_reply(
		fConnection, xcb_randr_query_version(fConnection, kMajorVersion, 5), nullptr));
	if (!version || version->major_version < kMajorVersion
		|| (version->major_version == kMajorVersion && version->minor_version < kMinorVersion)) {
		fInitError = "RandR 1.3 or later is needed" + where;
		return;
	}
	std::string error;
	if (ProbeScreen(fConnection, fScreen, &fProbed, &error) != B_OK) {
		fInitError = error + where;
		return;
	}
	if (EmulatesMonitors(fProbed)) {
		fNoChanges = "the X display \"" + fDisplayName + "\" is a Wayland compositor's X "
			"server, which cannot change the monitors; use SIM_CARD=wlroots, SIM_CARD=mutter or "
			"SIM_CARD=kwin";
	}
	fKnownLayout = fProbed.layout;
	XcbReply<xcb_intern_atom_reply_t> edid(xcb_intern_atom_reply(fConnection,
		xcb_intern_atom(fConnection, 0, 4, "EDID"), nullptr));
	if (edid)
		fEdidAtom = edid->atom;
	xcb_randr_select_input(fConnection, fScreen->root, kEventMask);
	fWakeWindow = xcb_generate_id(fConnection);
	xcb_create_window(fConnection, 0, fWakeWindow, fScreen->root, 0, 0, 1, 1, 0,
		XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
	xcb_flush(fConnection);
	fListener = std::thread([this] { _Listen(); });
}


status_t
RandrOutputs::InitCheck(std::string* error) const
{
	if (fInitError.empty())
		return B_OK;
	*error = fInitError;
	return B_ERROR;
}


// Called with the lock held: the layout, and the outputs too when they may have changed.
status_t
RandrOutputs::_Read(std::string* error)
{
	if (!fProbeDue) {
		RandrLayout layout = fProbed.layout;
		if (CaptureLayout(fConnection, fScreen->root, &layout, error) != B_OK)
			return B_ERROR;
		fProbed.layout = layout;
		fProbeDue = ShowsUnknownMode(fProbed);
		if (!fProbeDue)
			return B_OK;
	}
	if (ProbeScreen(fConnection, fScreen, &fProbed, error) != B_OK)
		return B_ERROR;
	fProbeDue = false;
	return B_OK;
}


status_t
RandrOutputs::Probe(OutputScreen* screen, std::string* error)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (_Read(error) != B_OK)
		return B_ERROR;
	*screen = OutputScreenOf(fProbed);
	return B_OK;
}


// The CRTCs are chosen from the screen as it is now, and what it shows afterwards is what a
// set of others is told against, whatever happened.
status_t
RandrOutputs::Apply(const OutputLayout& layout, std::string* reason)
{
	std::lock_guard<std::mutex> lock(fLock);
	RandrLayout crtcs;
	status_t status = _Read(reason);
	if (status == B_OK)
		status = RandrLayoutOf(fProbed, layout, &crtcs, reason);
	if (status == B_OK)
		status = ApplyLayout(fConnection, fScreen->root, crtcs, reason);
	std::string ignored;
	_Read(&ignored);
	fKnownLayout = fProbed.layout;
	return status;
}


void
RandrOutputs::SetWatcher(OutputWatcher* watcher)
{
	std::lock_guard<std::mutex> lock(fLock);
	fWatcher = watcher;
}


// Runs until the wake message comes or the connection is lost. A burst of notifications
// (one change of layout gives several) is followed once.
void
RandrOutputs::_Listen()
{
	for (;;) {
		xcb_generic_event_t* event = xcb_wait_for_event(fConnection);
		bool follow = false;
		bool outputsChanged = false;
		while (event != nullptr) {
			uint8 type = event->response_type & 0x7f;
			bool wake = type == XCB_CLIENT_MESSAGE;
			follow = follow || type == fEventBase + XCB_RANDR_SCREEN_CHANGE_NOTIFY;
			if (type == fEventBase + XCB_RANDR_NOTIFY) {
				follow = true;
				auto* notify = reinterpret_cast<xcb_randr_notify_event_t*>(event);
				outputsChanged = outputsChanged
					|| notify->subCode == XCB_RANDR_NOTIFY_OUTPUT_CHANGE
					|| (notify->subCode == XCB_RANDR_NOTIFY_OUTPUT_PROPERTY
						&& notify->u.op.atom == fEdidAtom);
			}
			free(event);
			if (wake)
				return;
			event = xcb_poll_for_queued_event(fConnection);
		}
		if (xcb_connection_has_error(fConnection)) {
			_TellMonitors(true);
			OutputWatcher* watcher;
			{
				std::lock_guard<std::mutex> lock(fLock);
				watcher = fWatcher;
			}
			if (watcher != nullptr)
				watcher->ScreenGone("");
			return;
		}
		if (follow)
			_Follow(outputsChanged);
	}
}


// Called with the lock held; true when the outputs were probed and their monitors are
// another set. The server's own list of an output's modes is only brought up to date by a
// probe, so the outputs are probed again when one changed or a monitor's EDID did; a change
// of layout alone only needs the layout.
bool
RandrOutputs::_Reread(bool outputsChanged)
{
	std::vector<MonitorIdentity> before = MonitorsOf(fProbed);
	fProbeDue = fProbeDue || outputsChanged;
	std::string error;
	return _Read(&error) == B_OK && MonitorsOf(fProbed) != before;
}


void
RandrOutputs::_Follow(bool outputsChanged)
{
	OutputScreen screen;
	OutputWatcher* watcher;
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (_Reread(outputsChanged))
			_TellMonitors(false);
		if (fProbed.layout == fKnownLayout)
			return;
		fKnownLayout = fProbed.layout;
		screen = OutputScreenOf(fProbed);
		watcher = fWatcher;
	}
	if (watcher != nullptr)
		watcher->ScreenChanged(screen);
}


void
RandrOutputs::_TellMonitors(bool lost)
{
	std::lock_guard<std::mutex> lock(fMonitorLock);
	fMonitorChanges++;
	fLost = fLost || lost;
	fMonitorChanged.notify_all();
}


status_t
RandrOutputs::WaitForHeadsChange(std::string* why)
{
	std::unique_lock<std::mutex> lock(fMonitorLock);
	fMonitorChanged.wait(lock, [this] { return fMonitorChanges != fMonitorChangesSeen; });
	fMonitorChangesSeen = fMonitorChanges;
	if (!fLost)
		return B_OK;
	*why = "the X display \"" + fDisplayName + "\" went away";
	return B_ERROR;
}

}	// namespace BPrivate
