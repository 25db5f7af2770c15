#include "MutterOutputs.h"

#include "support/DisplayProbe.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>

namespace BPrivate {

namespace {

const char* const kService = "org.gnome.Mutter.DisplayConfig";
const char* const kPath = "/org/gnome/Mutter/DisplayConfig";
const char* const kInterface = "org.gnome.Mutter.DisplayConfig";
// An apply waits for every monitor's mode set, so it is given twice as long as a question.
constexpr uint64 kApplyTimeout = 2 * kDisplayAnswerTimeout;

// The method argument of ApplyMonitorsConfig: 0 only checks the configuration, 1 puts it on the
// screen without storing it permanently.
enum : uint32 {
	kVerify = 0,
	kTemporary = 1
};

// Mutter's layout modes: in the physical one a logical monitor's place is counted in the
// pixels of its monitors' modes, not divided by its scale.
constexpr uint32 kPhysicalLayout = 2;

struct MutterMode {
	// Mutter's name for the mode, which ApplyMonitorsConfig expects back in place of a size and
	// refresh.
	std::string id;
	OutputMode mode;
	bool current = false;
};

struct MutterMonitor {
	std::string connector;
	MonitorIdentity monitor;	// by its vendor, product and serial
	std::vector<MutterMode> modes;
};

// One area of the desktop. Several connectors in it show the same picture.
struct LogicalMonitor {
	int32 x = 0;
	int32 y = 0;
	double scale = 1.0;
	uint32 transform = 0;
	bool primary = false;
	std::vector<std::string> connectors;
};

// sd-bus reports failures as negative errno values; the reader keeps the first.
class Reader {
public:
	explicit Reader(sd_bus_message* message) : fMessage(message) {}

	bool Ok() const { return fStatus >= 0; }
	void Take(int status) { if (fStatus >= 0 && status < 0) fStatus = status; }
	// Whether the container opened; false at the end of an array, or on failure.
	bool Enter(char type, const char* contents)
	{
		if (!Ok())
			return false;
		int status = sd_bus_message_enter_container(fMessage, type, contents);
		Take(status);
		return status > 0;
	}
	void Exit() { Take(sd_bus_message_exit_container(fMessage)); }
	void Skip(const char* types) { Take(sd_bus_message_skip(fMessage, types)); }
	template<typename... Values>
	void Read(const char* types, Values*... values)
	{
		if (Ok())
			Take(sd_bus_message_read(fMessage, types, values...));
	}
	std::string String()
	{
		const char* text = "";
		Read("s", &text);
		return text;
	}
	// Reads an a{sv}, giving the value of the key asked for when it has the type asked
	// for ("b" into an int, "u" into a uint32).
	template<typename Value>
	void Property(const char* key, const char* type, Value* value)
	{
		if (!Enter('a', "{sv}"))
			return;
		while (Enter('e', "sv")) {
			if (String() == key && Enter('v', type)) {
				Read(type, value);
				Exit();
			} else
				Skip("v");
			Exit();
		}
		Exit();
	}

private:
	sd_bus_message* fMessage;
	int fStatus = 0;
};


MutterMode
ReadMode(Reader& reader)
{
	MutterMode mode;
	mode.id = reader.String();
	int32_t width = 0, height = 0;
	double refresh = 0, preferredScale = 0;
	reader.Read("iidd", &width, &height, &refresh, &preferredScale);
	reader.Skip("ad");
	int current = 0;
	reader.Property("is-current", "b", &current);
	mode.current = current != 0;
	reader.Exit();
	mode.mode = OutputMode{width, height, int32(std::llround(refresh * 1000)), false};
	return mode;
}


MutterMonitor
ReadMonitor(Reader& reader)
{
	MutterMonitor monitor;
	if (reader.Enter('r', "ssss")) {
		monitor.connector = reader.String();
		std::string vendor = reader.String();
		std::string product = reader.String();
		std::string serial = reader.String();
		monitor.monitor = MonitorOfWords(vendor, product, serial);
		reader.Exit();
	}
	if (reader.Enter('a', "(siiddada{sv})")) {
		while (reader.Enter('r', "siiddada{sv}"))
			monitor.modes.push_back(ReadMode(reader));
		reader.Exit();
	}
	reader.Skip("a{sv}");
	reader.Exit();
	return monitor;
}


LogicalMonitor
ReadLogicalMonitor(Reader& reader)
{
	LogicalMonitor logical;
	int32_t x = 0, y = 0;
	int primary = 0;
	reader.Read("iidub", &x, &y, &logical.scale, &logical.transform, &primary);
	logical.x = x;
	logical.y = y;
	logical.primary = primary != 0;
	if (reader.Enter('a', "(ssss)")) {
		while (reader.Enter('r', "ssss")) {
			logical.connectors.push_back(reader.String());
			reader.Skip("sss");
			reader.Exit();
		}
		reader.Exit();
	}
	reader.Skip("a{sv}");
	reader.Exit();
	return logical;
}


// Prefers the text the other side sent, then the error's name; without a bus error it explains the
// negative errno value in status.
std::string
BusFailure(const std::string& what, int status, const sd_bus_error* error)
{
	if (error != nullptr && sd_bus_error_is_set(error))
		return what + ": " + (error->message != nullptr ? error->message : error->name);
	return what + ": " + strerror(-status);
}


// Who did not answer: the bus itself, when it never finished greeting us, else mutter.
uint64
Now()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return uint64(now.tv_sec) * 1000000 + uint64(now.tv_nsec) / 1000;
}


std::string
Silence(sd_bus* bus, uint64 timeout)
{
	std::string who = "mutter's display configuration";
	const char* address = nullptr;
	if (sd_bus_is_ready(bus) <= 0) {
		who = "the session bus";
		if (sd_bus_get_address(bus, &address) >= 0 && address != nullptr)
			who += std::string(" \"") + address + "\"";
	}
	return who + " did not answer within " + std::to_string(timeout / 1000000) + " seconds";
}


// 1 when the name has an owner, 0 when not, and a negative errno when the bus cannot tell.
int
NameOwned(sd_bus* bus)
{
	sd_bus_error busError = SD_BUS_ERROR_NULL;
	sd_bus_message* reply = nullptr;
	int owned = 0;
	int status = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
		"org.freedesktop.DBus", "NameHasOwner", &busError, &reply, "s", kService);
	if (status >= 0)
		status = sd_bus_message_read(reply, "b", &owned);
	sd_bus_error_free(&busError);
	sd_bus_message_unref(reply);
	return status < 0 ? status : owned != 0;
}


// The bus greets a new connection before any call is answered, and sd-bus waits for that
// greeting as long as its own authentication allows, whatever a call's timeout: so it is
// waited for here, within the time any display server is given to answer. 0 once it came.
int
AwaitGreeting(sd_bus* bus)
{
	const uint64 deadline = Now() + kDisplayAnswerTimeout;
	for (;;) {
		int status = sd_bus_is_ready(bus);
		if (status != 0)
			return status < 0 ? status : 0;
		if ((status = sd_bus_process(bus, nullptr)) < 0)
			return status;
		if (status > 0)
			continue;
		uint64 now = Now();
		if (now >= deadline)
			return -ETIMEDOUT;
		if ((status = sd_bus_wait(bus, deadline - now)) < 0)
			return status;
	}
}


// A bus whose calls give up at the time any display server is given to answer; null with
// the reason when there is no session bus to connect to, or it did not answer.
sd_bus*
OpenSessionBus(std::string* error, int* failure)
{
	sd_bus* bus = nullptr;
	int status = sd_bus_open_user(&bus);
	if (status >= 0)
		status = sd_bus_set_method_call_timeout(bus, kDisplayAnswerTimeout);
	if (status >= 0)
		status = AwaitGreeting(bus);
	*failure = status;
	if (status == -ETIMEDOUT)
		*error = Silence(bus, kDisplayAnswerTimeout);
	else if (status < 0)
		*error = BusFailure("cannot connect to the session bus", status, nullptr);
	if (status < 0) {
		sd_bus_close_unref(bus);
		return nullptr;
	}
	return bus;
}


// Size and refresh must match exactly; of several equal modes the first listed is taken. Null when
// there is none.
const MutterMode*
FindMode(const MutterMonitor& monitor, const OutputMode& mode)
{
	for (const MutterMode& candidate : monitor.modes) {
		if (candidate.mode.width == mode.width && candidate.mode.height == mode.height
			&& candidate.mode.refresh == mode.refresh)
			return &candidate;
	}
	return nullptr;
}

}	// namespace


struct MutterOutputs::State {
	uint32 serial = 0;
	std::vector<MutterMonitor> monitors;
	std::vector<LogicalMonitor> logical;	// at their places as mutter counts them
	bool physical = false;
};


namespace {

using State = MutterOutputs::State;


// Heads at one place are one logical monitor, in the order of their first head.
std::vector<LogicalMonitor>
Group(const OutputLayout& layout)
{
	std::vector<LogicalMonitor> groups;
	for (const OutputHeadState& head : layout.heads) {
		// A head left out of the configuration is one mutter turns off.
		if (!head.enabled)
			continue;
		LogicalMonitor* group = nullptr;
		for (LogicalMonitor& candidate : groups) {
			if (candidate.x == head.x && candidate.y == head.y)
				group = &candidate;
		}
		// The first head at a place sets the scale and transform for all that share it. Heads at
		// (0,0), (0,0) and (1920,0) give two groups, the first with two connectors.
		if (group == nullptr) {
			groups.emplace_back();
			group = &groups.back();
			group->x = head.x;
			group->y = head.y;
			group->scale = head.scale;
			group->transform = uint32(head.transform);
		}
		group->connectors.push_back(head.name);
		group->primary = group->primary || head.name == layout.primary;
	}
	// Mutter wants a primary logical monitor, so the first group takes the part when the layout
	// names none.
	if (!groups.empty() && layout.primary.empty())
		groups.front().primary = true;
	return groups;
}


int32
Logical(int32 physical, double scale)
{
	return int32(std::lround(physical / scale));
}


// Where mutter counts a group's place: in the physical layout mode a logical monitor that
// stays where it is keeps the place mutter gave it, so that rounding never moves it, and
// any other is placed at its logical place times its scale.
void
PlaceAsMutterCounts(const State& state, LogicalMonitor* group)
{
	if (!state.physical)
		return;
	for (const LogicalMonitor& logical : state.logical) {
		if (logical.scale == group->scale && Logical(logical.x, logical.scale) == group->x
			&& Logical(logical.y, logical.scale) == group->y) {
			group->x = logical.x;
			group->y = logical.y;
			return;
		}
	}
	group->x = int32(std::lround(group->x * group->scale));
	group->y = int32(std::lround(group->y * group->scale));
}


const MutterMonitor*
FindMonitor(const State& state, const std::string& connector)
{
	for (const MutterMonitor& monitor : state.monitors) {
		if (monitor.connector == connector)
			return &monitor;
	}
	return nullptr;
}


// Appends the logical monitors of the layout; false with the reason when a head has no
// mode of the size and refresh asked.
bool
AppendLogicalMonitors(sd_bus_message* message, const State& state,
	const OutputLayout& layout, std::string* reason)
{
	Reader status(message);
	status.Take(sd_bus_message_open_container(message, 'a', "(iiduba(ssa{sv}))"));
	for (LogicalMonitor group : Group(layout)) {
		PlaceAsMutterCounts(state, &group);
		status.Take(sd_bus_message_open_container(message, 'r', "iiduba(ssa{sv})"));
		status.Take(sd_bus_message_append(message, "iidub", group.x, group.y, group.scale,
			group.transform, int(group.primary)));
		status.Take(sd_bus_message_open_container(message, 'a', "(ssa{sv})"));
		for (const std::string& connector : group.connectors) {
			const MutterMonitor* monitor = FindMonitor(state, connector);
			const OutputMode& mode = FindHeadState(layout, connector)->mode;
			const MutterMode* listed = monitor != nullptr ? FindMode(*monitor, mode) : nullptr;
			if (listed == nullptr) {
				*reason = connector + " has no mode " + std::to_string(mode.width) + "x"
					+ std::to_string(mode.height) + " at " + std::to_string(mode.refresh)
					+ " mHz";
				return false;
			}
			status.Take(sd_bus_message_append(message, "(ssa{sv})", connector.c_str(),
				listed->id.c_str(), 0));
		}
		status.Take(sd_bus_message_close_container(message));
		status.Take(sd_bus_message_close_container(message));
	}
	status.Take(sd_bus_message_close_container(message));
	status.Take(sd_bus_message_append(message, "a{sv}", 0));
	if (!status.Ok())
		*reason = "cannot build the configuration message";
	return status.Ok();
}


int
MonitorsChanged(sd_bus_message*, void* data, sd_bus_error*)
{
	static_cast<MutterOutputs::Signals*>(data)->changed = true;
	return 0;
}


int
OwnerChanged(sd_bus_message* message, void* data, sd_bus_error*)
{
	const char* name = nullptr;
	const char* before = nullptr;
	const char* after = nullptr;
	if (sd_bus_message_read(message, "sss", &name, &before, &after) >= 0
		&& strcmp(name, kService) == 0 && after[0] == '\0')
		static_cast<MutterOutputs::Signals*>(data)->gone = true;
	return 0;
}

}	// namespace


MutterOutputs::MutterOutputs()
{
	int failure = 0;
	fBus = OpenSessionBus(&fInitError, &failure);
	State state;
	if (fBus != nullptr)
		fInitStatus = _Read(&state, &fInitError);
	else if (failure == -ETIMEDOUT)
		fInitStatus = B_TIMED_OUT;
}


// Every call waited for its answer, so nothing is left to send; a flush would wait for a
// bus that never answered to finish its greeting.
MutterOutputs::~MutterOutputs()
{
	sd_bus_close_unref(fBus);
}


std::string
MutterOutputs::Gone() const
{
	return fGone;
}


// Called when a call failed: B_TIMED_OUT when nobody answered in time; otherwise the bus is
// asked whether mutter is still there, since a call to a name without an owner, or over a
// closed bus, fails like any refusal.
status_t
MutterOutputs::_Failed(const std::string& failure, int status, uint64 timeout,
	std::string* error)
{
	if (status == -ETIMEDOUT) {
		*error = Silence(fBus, timeout);
		return B_TIMED_OUT;
	}
	*error = failure;
	if (sd_bus_is_open(fBus) <= 0)
		fGone = "the session bus";
	else if (NameOwned(fBus) == 0)
		fGone = "mutter's display configuration";
	if (!fGone.empty())
		*error = fGone + " went away";
	return B_ERROR;
}


status_t
MutterOutputs::WaitForHeadsChange(std::string* why)
{
	if (!fInitError.empty()) {
		*why = fInitError;
		return B_ERROR;
	}
	if (!fSignals.watched) {
		int status = sd_bus_match_signal(fBus, nullptr, kService, kPath, kInterface,
			"MonitorsChanged", MonitorsChanged, &fSignals);
		if (status >= 0) {
			status = sd_bus_match_signal(fBus, nullptr, "org.freedesktop.DBus",
				"/org/freedesktop/DBus", "org.freedesktop.DBus", "NameOwnerChanged",
				OwnerChanged, &fSignals);
		}
		if (status < 0) {
			*why = BusFailure("cannot follow mutter's monitors", status, nullptr);
			return B_ERROR;
		}
		fSignals.watched = true;
		return B_OK;
	}
	while (!fSignals.changed && !fSignals.gone) {
		int status = sd_bus_process(fBus, nullptr);
		if (status == 0)
			status = sd_bus_wait(fBus, UINT64_MAX);
		if (status < 0) {
			*why = BusFailure("the session bus was lost", status, nullptr);
			return B_ERROR;
		}
	}
	fSignals.changed = false;
	if (!fSignals.gone)
		return B_OK;
	*why = "mutter has left the session bus";
	return B_ERROR;
}


status_t
MutterOutputs::InitCheck(std::string* error) const
{
	if (fInitError.empty())
		return B_OK;
	*error = fInitError;
	return fInitStatus;
}


status_t
MutterOutputs::_Read(State* state, std::string* error)
{
	sd_bus_error busError = SD_BUS_ERROR_NULL;
	sd_bus_message* reply = nullptr;
	int status = sd_bus_call_method(fBus, kService, kPath, kInterface, "GetCurrentState",
		&busError, &reply, "");
	if (status < 0) {
		status_t failure = _Failed(BusFailure("mutter's display configuration did not answer",
			status, &busError), status, kDisplayAnswerTimeout, error);
		sd_bus_error_free(&busError);
		return failure;
	}
	Reader reader(reply);
	State result;
	reader.Read("u", &result.serial);
	if (reader.Enter('a', "((ssss)a(siiddada{sv})a{sv})")) {
		while (reader.Enter('r', "(ssss)a(siiddada{sv})a{sv}"))
			result.monitors.push_back(ReadMonitor(reader));
		reader.Exit();
	}
	if (reader.Enter('a', "(iiduba(ssss)a{sv})")) {
		while (reader.Enter('r', "iiduba(ssss)a{sv}"))
			result.logical.push_back(ReadLogicalMonitor(reader));
		reader.Exit();
	}
	uint32 layoutMode = 0;
	reader.Property("layout-mode", "u", &layoutMode);
	result.physical = layoutMode == kPhysicalLayout;
	bool ok = reader.Ok();
	sd_bus_message_unref(reply);
	if (!ok) {
		*error = "mutter's display configuration answered in a form not understood";
		return B_ERROR;
	}
	*state = std::move(result);
	return B_OK;
}


status_t
MutterOutputs::Probe(OutputScreen* screen, std::string* error)
{
	if (fBus == nullptr) {
		*error = fInitError;
		return B_ERROR;
	}
	State state;
	status_t status = _Read(&state, error);
	if (status != B_OK)
		return status;
	OutputScreen result;
	for (const MutterMonitor& monitor : state.monitors) {
		OutputHead head;
		head.name = monitor.connector;
		head.monitor = monitor.monitor;
		OutputHeadState shown;
		shown.name = monitor.connector;
		for (const MutterMode& mode : monitor.modes) {
			head.modes.push_back(mode.mode);
			if (mode.current)
				shown.mode = mode.mode;
		}
		for (const LogicalMonitor& logical : state.logical) {
			for (const std::string& connector : logical.connectors) {
				if (connector != monitor.connector)
					continue;
				shown.enabled = true;
				shown.x = state.physical ? Logical(logical.x, logical.scale) : logical.x;
				shown.y = state.physical ? Logical(logical.y, logical.scale) : logical.y;
				shown.scale = logical.scale;
				shown.transform = int32(logical.transform);
				if (logical.primary && result.layout.primary.empty())
					result.layout.primary = connector;
			}
		}
		result.heads.push_back(head);
		result.layout.heads.push_back(shown);
	}
	*screen = std::move(result);
	return B_OK;
}


status_t
MutterOutputs::Verify(const OutputLayout& layout, std::string* reason)
{
	return _Send(layout, kVerify, reason);
}


status_t
MutterOutputs::Apply(const OutputLayout& layout, std::string* reason)
{
	return _Send(layout, kTemporary, reason);
}


// The serial and the mode names come from a state read just before, so that the
// configuration answers the layout mutter has now.
status_t
MutterOutputs::_Send(const OutputLayout& layout, uint32 method, std::string* reason)
{
	if (fBus == nullptr) {
		*reason = fInitError;
		return B_ERROR;
	}
	State state;
	status_t read = _Read(&state, reason);
	if (read != B_OK)
		return read;
	sd_bus_message* message = nullptr;
	int status = sd_bus_message_new_method_call(fBus, &message, kService, kPath, kInterface,
		"ApplyMonitorsConfig");
	if (status >= 0)
		status = sd_bus_message_append(message, "uu", state.serial, method);
	if (status < 0) {
		sd_bus_message_unref(message);
		*reason = BusFailure("cannot build the configuration message", status, nullptr);
		return B_ERROR;
	}
	if (!AppendLogicalMonitors(message, state, layout, reason)) {
		sd_bus_message_unref(message);
		return B_ERROR;
	}
	sd_bus_error busError = SD_BUS_ERROR_NULL;
	status = sd_bus_call(fBus, message, kApplyTimeout, &busError, nullptr);
	sd_bus_message_unref(message);
	if (status < 0) {
		status_t failure = _Failed(BusFailure("mutter refused the configuration", status,
			&busError), status, kApplyTimeout, reason);
		sd_bus_error_free(&busError);
		return failure;
	}
	return B_OK;
}


bool
MutterOnSessionBus(std::string* silent)
{
	int failure = 0;
	sd_bus* bus = OpenSessionBus(silent, &failure);
	int owned = bus != nullptr ? NameOwned(bus) : failure;
	silent->clear();
	if (owned == -ETIMEDOUT)
		*silent = "did not answer within " + std::to_string(kDisplayAnswerTimeout / 1000000)
			+ " seconds";
	sd_bus_close_unref(bus);
	return owned > 0;
}

}	// namespace BPrivate
