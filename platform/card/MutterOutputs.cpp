#include "MutterOutputs.h"

#include <systemd/sd-bus.h>

#include <cmath>
#include <cstring>

namespace BPrivate {

namespace {

const char* const kService = "org.gnome.Mutter.DisplayConfig";
const char* const kPath = "/org/gnome/Mutter/DisplayConfig";
const char* const kInterface = "org.gnome.Mutter.DisplayConfig";
constexpr uint64 kCallTimeout = 10 * 1000 * 1000;

enum : uint32 {
	kVerify = 0,
	kTemporary = 1
};

struct MutterMode {
	std::string id;
	OutputMode mode;
	bool current = false;
};

struct MutterMonitor {
	std::string connector;
	MonitorIdentity monitor;	// by its vendor, product and serial
	std::vector<MutterMode> modes;
};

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
	// Reads an a{sv}, giving each boolean whose key is asked for.
	void Flags(const char* key, bool* value)
	{
		if (!Enter('a', "{sv}"))
			return;
		while (Enter('e', "sv")) {
			if (String() == key && Enter('v', "b")) {
				int flag = 0;
				Read("b", &flag);
				*value = flag != 0;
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
	reader.Flags("is-current", &mode.current);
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


std::string
BusFailure(const std::string& what, int status, const sd_bus_error* error)
{
	if (error != nullptr && sd_bus_error_is_set(error))
		return what + ": " + (error->message != nullptr ? error->message : error->name);
	return what + ": " + strerror(-status);
}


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
	std::vector<LogicalMonitor> logical;
};


namespace {

using State = MutterOutputs::State;


// Heads at one place are one logical monitor, in the order of their first head.
std::vector<LogicalMonitor>
Group(const OutputLayout& layout)
{
	std::vector<LogicalMonitor> groups;
	for (const OutputHeadState& head : layout.heads) {
		if (!head.enabled)
			continue;
		LogicalMonitor* group = nullptr;
		for (LogicalMonitor& candidate : groups) {
			if (candidate.x == head.x && candidate.y == head.y)
				group = &candidate;
		}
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
	if (!groups.empty() && layout.primary.empty())
		groups.front().primary = true;
	return groups;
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
	for (const LogicalMonitor& group : Group(layout)) {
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
	int status = sd_bus_open_user(&fBus);
	if (status < 0) {
		fInitError = BusFailure("cannot connect to the session bus", status, nullptr);
		fBus = nullptr;
		return;
	}
	State state;
	_Read(&state, &fInitError);
}


MutterOutputs::~MutterOutputs()
{
	if (fBus != nullptr)
		sd_bus_flush_close_unref(fBus);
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
	return B_ERROR;
}


status_t
MutterOutputs::_Read(State* state, std::string* error)
{
	sd_bus_error busError = SD_BUS_ERROR_NULL;
	sd_bus_message* reply = nullptr;
	int status = sd_bus_call_method(fBus, kService, kPath, kInterface, "GetCurrentState",
		&busError, &reply, "");
	if (status < 0) {
		*error = BusFailure("mutter's display configuration did not answer", status,
			&busError);
		sd_bus_error_free(&busError);
		return B_ERROR;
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
	if (_Read(&state, error) != B_OK)
		return B_ERROR;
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
				shown.x = logical.x;
				shown.y = logical.y;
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
	State state;
	if (fBus == nullptr || _Read(&state, reason) != B_OK) {
		if (fBus == nullptr)
			*reason = fInitError;
		return B_ERROR;
	}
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
	status = sd_bus_call(fBus, message, kCallTimeout, &busError, nullptr);
	sd_bus_message_unref(message);
	if (status < 0) {
		*reason = BusFailure("mutter refused the configuration", status, &busError);
		sd_bus_error_free(&busError);
		return B_ERROR;
	}
	return B_OK;
}


bool
MutterOnSessionBus()
{
	sd_bus* bus = nullptr;
	if (sd_bus_open_user(&bus) < 0)
		return false;
	sd_bus_error busError = SD_BUS_ERROR_NULL;
	sd_bus_message* reply = nullptr;
	int owned = 0;
	if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
			"org.freedesktop.DBus", "NameHasOwner", &busError, &reply, "s", kService) >= 0)
		sd_bus_message_read(reply, "b", &owned);
	sd_bus_error_free(&busError);
	sd_bus_message_unref(reply);
	sd_bus_flush_close_unref(bus);
	return owned != 0;
}

}	// namespace BPrivate
