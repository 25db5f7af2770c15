#include "RandrCard.h"

#include "RandrModes.h"
#include "support/DisplayProbe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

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

}	// namespace


RandrCard::RandrCard(const std::string& display)
	:
	fOwned(true),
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


RandrCard::RandrCard(xcb_connection_t* connection, int screenNumber, bool owned)
	:
	fConnection(connection),
	fOwned(owned),
	fDisplayName(DisplayName(""))
{
	_Init(screenNumber);
}


RandrCard::~RandrCard()
{
	// The thread sleeps in xcb_wait_for_event, so it is woken by a message to the card's own
	// window; with an empty event mask the server delivers it to the window's creator. Without the
	// flush the message could stay in the buffer and the join wait forever. The join comes before
	// the window and connection go, since the thread uses the connection.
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
	// A connection that is not owned lives on, so closing it cannot be relied on to remove the
	// window.
	if (fWakeWindow != 0) {
		xcb_destroy_window(fConnection, fWakeWindow);
		xcb_flush(fConnection);
	}
	if (fOwned && fConnection != nullptr)
		xcb_disconnect(fConnection);
}


// The hidden window only receives the message that ends the card's thread.
void
RandrCard::_Init(int screenNumber)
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
	fMonitors.assign(2, MonitorLimits{std::numeric_limits<uint32>::max(),
		std::numeric_limits<uint32>::max(), std::numeric_limits<uint16>::max(),
		std::numeric_limits<uint16>::max()});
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
RandrCard::InitCheck(std::string* error) const
{
	if (fInitError.empty())
		return B_OK;
	*error = fInitError;
	return B_ERROR;
}


std::optional<MonitorSet>
RandrCard::Monitors() const
{
	std::lock_guard<std::mutex> lock(fLock);
	MonitorSet monitors;
	for (const RandrOutput& output : fProbed.outputs)
		monitors.push_back(output.monitor);
	// Sorting makes the result independent of the order in which the server lists the outputs.
	std::sort(monitors.begin(), monitors.end());
	return monitors;
}


bool
RandrCard::ScreenValid() const
{
	std::lock_guard<std::mutex> lock(fLock);
	// fInitError is tested first, since after a failed display probe there is no connection to ask
	// about.
	return fInitError.empty() && !xcb_connection_has_error(fConnection)
		&& ChooseHeads(fProbed).primary.has_value();
}


status_t
RandrCard::GetModeList(std::vector<display_mode>* modes) const
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string error;
	// Probing anew brings in monitors connected since the last probe, and later calls work from
	// the refreshed fProbed.
	if (ProbeScreen(fConnection, fScreen, &fProbed, &error) != B_OK) {
		modes->clear();
		fprintf(stderr, "randr: %s\n", error.c_str());
		return B_ERROR;
	}
	*modes = RandrModeList(fProbed);
	return B_OK;
}


status_t
RandrCard::GetCurrentMode(display_mode* mode) const
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string error;
	// fKnownLayout is left alone, so a change first seen here is still announced by the listener.
	// The mode is filled in even when the capture fails, and the status tells the caller so.
	status_t status = CaptureLayout(fConnection, fScreen->root, &fProbed.layout, &error);
	*mode = _CurrentMode();
	return status;
}


// Called with the lock held.
display_mode
RandrCard::_CurrentMode() const
{
	std::string oddity;
	display_mode mode = RandrCurrentMode(fProbed, &oddity);
	// An odd layout is reported once, not at every query; a different odd layout is reported anew.
	if (!oddity.empty() && !(fOddityTold == fProbed.layout)) {
		fOddityTold = fProbed.layout;
		fprintf(stderr, "randr: %s; shown as one head until a mode is set\n", oddity.c_str());
	}
	return mode;
}


status_t
RandrCard::ProposeMode(display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason) const
{
	if (target == nullptr)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> lock(fLock);
	return ProposeRandrMode(fProbed, target, low, high, reason);
}


status_t
RandrCard::CanSetMode(const display_mode& mode, std::string* reason) const
{
	if (!fNoChanges.empty()) {
		if (reason != nullptr)
			*reason = fNoChanges;
		return B_ERROR;
	}
	std::lock_guard<std::mutex> lock(fLock);
	// The layout is made just to learn whether it can be, and then dropped; nothing is applied.
	RandrLayout layout;
	return RandrLayoutForMode(fProbed, mode, &layout, reason);
}


// The screen is read anew, as a set would read it; the layout holds the TV standards, so a
// standard that the set would change counts as a difference too.
bool
RandrCard::ShowsExactly(const display_mode& mode) const
{
	std::lock_guard<std::mutex> lock(fLock);
	RandrLayout layout;
	std::string ignored;
	return CaptureLayout(fConnection, fScreen->root, &fProbed.layout, &ignored) == B_OK
		&& RandrLayoutForMode(fProbed, mode, &layout, &ignored) == B_OK
		&& layout == fProbed.layout;
}


// The layout is made from the one in force now, so that a change made since the last
// notification is not undone by accident.
status_t
RandrCard::SetMode(const display_mode& mode, std::string* reason)
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string why = fNoChanges;
	std::string moved;
	RandrLayout layout;
	status_t status = why.empty()
		? CaptureLayout(fConnection, fScreen->root, &fProbed.layout, &why) : B_ERROR;
	if (status == B_OK)
		status = RandrLayoutForMode(fProbed, mode, &layout, &why, &moved);
	status = _Put(status, layout, "mode", why, reason);
	fMoved = status == B_OK ? moved : "";
	if (!fMoved.empty())
		fprintf(stderr, "randr: %s\n", fMoved.c_str());
	return status;
}


status_t
RandrCard::Restore(const RestorePoint& point, std::string* reason)
{
	std::lock_guard<std::mutex> lock(fLock);
	std::string why = fNoChanges;
	RandrLayout layout;
	fMoved.clear();
	status_t status = why.empty() ? B_OK : B_ERROR;
	if (status == B_OK && !ParseLayoutText(point.state, &layout)) {
		why = "the layout held does not read";
		status = B_ERROR;
	}
	return _Put(status, layout, "layout from before the test", why, reason);
}


// Called with the lock held: applies the layout when `status` lets it, and reads what the
// screen shows afterwards, whatever happened.
status_t
RandrCard::_Put(status_t status, const RandrLayout& layout, const char* what, std::string why,
	std::string* reason)
{
	if (status == B_OK)
		status = ApplyLayout(fConnection, fScreen->root, layout, &why);
	std::string ignored;
	CaptureLayout(fConnection, fScreen->root, &fProbed.layout, &ignored);
	fKnownLayout = fProbed.layout;
	if (status != B_OK) {
		fprintf(stderr, "randr: the %s was not set: %s\n", what, why.c_str());
		if (reason != nullptr)
			*reason = why;
	}
	return status;
}


RestorePoint
RandrCard::Capture() const
{
	std::lock_guard<std::mutex> lock(fLock);
	RandrLayout layout = fProbed.layout;
	std::string error;
	if (CaptureLayout(fConnection, fScreen->root, &layout, &error) != B_OK)
		return {};
	return {LayoutText(layout)};
}


std::string
RandrCard::TakeMovedOutputs()
{
	std::lock_guard<std::mutex> lock(fLock);
	return std::exchange(fMoved, "");
}


void
RandrCard::SetLostHook(LostHook lost)
{
	std::lock_guard<std::mutex> lock(fHookLock);
	fLostHook = std::move(lost);
}


void
RandrCard::SetModeChangedHook(ModeChangedHook hook)
{
	std::lock_guard<std::mutex> lock(fHookLock);
	fHook = std::move(hook);
}


// Runs until the wake message comes or the connection is lost. A burst of notifications
// (one change of layout gives several) is followed once.
void
RandrCard::_Listen()
{
	for (;;) {
		xcb_generic_event_t* event = xcb_wait_for_event(fConnection);
		bool follow = false;
		bool edidChanged = false;
		std::vector<xcb_randr_output_change_t> outputs;
		while (event != nullptr) {
			uint8 type = event->response_type & 0x7f;
			bool wake = type == XCB_CLIENT_MESSAGE;
			follow = follow || type == fEventBase + XCB_RANDR_SCREEN_CHANGE_NOTIFY;
			if (type == fEventBase + XCB_RANDR_NOTIFY) {
				follow = true;
				auto* notify = reinterpret_cast<xcb_randr_notify_event_t*>(event);
				if (notify->subCode == XCB_RANDR_NOTIFY_OUTPUT_CHANGE)
					outputs.push_back(notify->u.oc);
				edidChanged = edidChanged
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
			std::lock_guard<std::mutex> lock(fHookLock);
			if (fLostHook)
				fLostHook("");
			return;
		}
		if (follow)
			_Follow(outputs, edidChanged);
	}
}


// Called with the lock held; true when the monitors were probed and are another set. The
// server's own list of an output's modes is only brought up to date by a probe, so the
// outputs are probed again when one was connected or disconnected, or a monitor's EDID
// changed; a change of layout alone only needs the layout.
bool
RandrCard::_Reread(const std::vector<xcb_randr_output_change_t>& outputs, bool edidChanged)
{
	bool connectionsChanged = false;
	for (const xcb_randr_output_change_t& change : outputs) {
		bool known = false;
		for (const RandrOutput& output : fProbed.outputs)
			known = known || output.id == change.output;
		connectionsChanged = connectionsChanged
			|| known != (change.connection == XCB_RANDR_CONNECTION_CONNECTED);
	}
	std::string error;
	if (!connectionsChanged && !edidChanged) {
		CaptureLayout(fConnection, fScreen->root, &fProbed.layout, &error);
		return false;
	}
	std::vector<MonitorIdentity> before;
	for (const RandrOutput& output : fProbed.outputs)
		before.push_back(output.monitor);
	if (ProbeScreen(fConnection, fScreen, &fProbed, &error) != B_OK)
		return false;
	std::vector<MonitorIdentity> after;
	for (const RandrOutput& output : fProbed.outputs)
		after.push_back(output.monitor);
	return after != before;
}


void
RandrCard::_Follow(const std::vector<xcb_randr_output_change_t>& outputs, bool edidChanged)
{
	display_mode mode;
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (_Reread(outputs, edidChanged))
			_TellMonitors(false);
		if (fProbed.layout == fKnownLayout)
			return;
		fKnownLayout = fProbed.layout;
		mode = _CurrentMode();
	}
	std::lock_guard<std::mutex> lock(fHookLock);
	if (fHook)
		fHook(mode);
}


void
RandrCard::_TellMonitors(bool lost)
{
	std::lock_guard<std::mutex> lock(fMonitorLock);
	fMonitorChanges++;
	fLost = fLost || lost;
	fMonitorChanged.notify_all();
}


status_t
RandrCard::WaitForMonitorChange(std::string* why)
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
