#include "KwinOutputs.h"

#include "KwinMonitor.h"
#include "WaylandAnswers.h"
#include "kde-output-device-v2-client-protocol.h"
#include "kde-output-management-v2-client-protocol.h"
#include "kde-output-order-v1-client-protocol.h"
#include "kde-primary-output-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace BPrivate {

namespace {

// Version 2 of a device tells its name; version 2 of the management sets the primary
// output, version 3 the whole output order instead.
constexpr uint32 kNamedDeviceVersion = 2;
constexpr uint32 kHighestManagementVersion = 3;
constexpr uint32 kSetPrimaryVersion = 2;
constexpr uint32 kSetOrderVersion = 3;
// From version 2 on, the client says when it no longer listens for the primary output.
constexpr uint32 kHighestPrimaryOutputVersion = 2;

struct DeviceRecord;

struct ModeRecord {
	DeviceRecord* device = nullptr;
	kde_output_device_mode_v2* proxy = nullptr;
	OutputMode mode;
};

struct DeviceRecord {
	KwinOutputs::Connection* connection = nullptr;
	kde_output_device_v2* proxy = nullptr;
	uint32 global = 0;
	std::string name;
	std::string uuid;
	std::string make;
	std::string model;
	std::string serial;
	std::string edid;		// base64, as the compositor sends it
	std::vector<std::unique_ptr<ModeRecord>> modes;
	kde_output_device_mode_v2* current = nullptr;
	bool told = false;		// its first done has come
	bool enabled = false;
	int32 x = 0;
	int32 y = 0;
	int32 transform = 0;
	double scale = 1.0;
};

enum class Verdict { kNone, kApplied, kFailed };

}	// namespace


struct KwinOutputs::Connection {
	std::string where = WaylandCompositorName();
	wl_display* display = nullptr;
	wl_registry* registry = nullptr;
	kde_output_management_v2* management = nullptr;
	kde_output_order_v1* order = nullptr;
	kde_primary_output_v1* primary = nullptr;
	std::vector<std::unique_ptr<DeviceRecord>> devices;
	// The output order as last completed, and the one being told.
	std::vector<std::string> outputOrder;
	std::vector<std::string> nextOrder;
	std::string primaryName;
	// An output device was added (and told all of itself) or removed since a wait last took
	// the mark.
	bool devicesChanged = false;
	Verdict verdict = Verdict::kNone;

	~Connection();
};


namespace {

using Connection = KwinOutputs::Connection;


// A device's modes.

void
ModeSize(void* data, kde_output_device_mode_v2*, int32_t width, int32_t height)
{
	static_cast<ModeRecord*>(data)->mode.width = width;
	static_cast<ModeRecord*>(data)->mode.height = height;
}


void
ModeRefresh(void* data, kde_output_device_mode_v2*, int32_t refresh)
{
	static_cast<ModeRecord*>(data)->mode.refresh = refresh;
}


void
ModePreferred(void* data, kde_output_device_mode_v2*)
{
	static_cast<ModeRecord*>(data)->mode.preferred = true;
}


void
ModeRemoved(void* data, kde_output_device_mode_v2* proxy)
{
	ModeRecord* record = static_cast<ModeRecord*>(data);
	DeviceRecord* device = record->device;
	kde_output_device_mode_v2_destroy(proxy);
	if (device->current == proxy)
		device->current = nullptr;
	std::erase_if(device->modes, [&](const auto& mode) { return mode.get() == record; });
}


const kde_output_device_mode_v2_listener kModeListener = {ModeSize, ModeRefresh,
	ModePreferred, ModeRemoved};


// The devices.

void
DeviceGeometry(void* data, kde_output_device_v2*, int32_t x, int32_t y, int32_t, int32_t,
	int32_t, const char* make, const char* model, int32_t transform)
{
	DeviceRecord* device = static_cast<DeviceRecord*>(data);
	device->x = x;
	device->y = y;
	device->make = make != nullptr ? make : "";
	device->model = model != nullptr ? model : "";
	device->transform = transform;
}


void
DeviceCurrentMode(void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode)
{
	static_cast<DeviceRecord*>(data)->current = mode;
}


void
DeviceMode(void* data, kde_output_device_v2*, kde_output_device_mode_v2* proxy)
{
	DeviceRecord* device = static_cast<DeviceRecord*>(data);
	auto record = std::make_unique<ModeRecord>();
	record->device = device;
	record->proxy = proxy;
	kde_output_device_mode_v2_add_listener(proxy, &kModeListener, record.get());
	device->modes.push_back(std::move(record));
}


void
DeviceDone(void* data, kde_output_device_v2*)
{
	DeviceRecord* device = static_cast<DeviceRecord*>(data);
	if (!device->told)
		device->connection->devicesChanged = true;
	device->told = true;
}


void
DeviceScale(void* data, kde_output_device_v2*, wl_fixed_t factor)
{
	static_cast<DeviceRecord*>(data)->scale = wl_fixed_to_double(factor);
}


void
DeviceEdid(void* data, kde_output_device_v2*, const char* raw)
{
	static_cast<DeviceRecord*>(data)->edid = raw != nullptr ? raw : "";
}


void
DeviceEnabled(void* data, kde_output_device_v2*, int32_t enabled)
{
	static_cast<DeviceRecord*>(data)->enabled = enabled != 0;
}


void
DeviceUuid(void* data, kde_output_device_v2*, const char* uuid)
{
	static_cast<DeviceRecord*>(data)->uuid = uuid != nullptr ? uuid : "";
}


void
DeviceSerial(void* data, kde_output_device_v2*, const char* serial)
{
	static_cast<DeviceRecord*>(data)->serial = serial != nullptr ? serial : "";
}


void
DeviceText(void*, kde_output_device_v2*, const char*)
{
}


void
DeviceFlags(void*, kde_output_device_v2*, uint32_t)
{
}


void
DeviceName(void* data, kde_output_device_v2*, const char* name)
{
	static_cast<DeviceRecord*>(data)->name = name != nullptr ? name : "";
}


const kde_output_device_v2_listener kDeviceListener = {DeviceGeometry, DeviceCurrentMode,
	DeviceMode, DeviceDone, DeviceScale, DeviceEdid, DeviceEnabled, DeviceUuid, DeviceSerial,
	DeviceText, DeviceFlags, DeviceFlags, DeviceFlags, DeviceFlags, DeviceName};


void
ReleaseDevice(DeviceRecord& device)
{
	for (auto& mode : device.modes)
		kde_output_device_mode_v2_destroy(mode->proxy);
	device.modes.clear();
	kde_output_device_v2_destroy(device.proxy);
}


// The output order and the primary output.

void
OrderOutput(void* data, kde_output_order_v1*, const char* name)
{
	static_cast<Connection*>(data)->nextOrder.push_back(name != nullptr ? name : "");
}


void
OrderDone(void* data, kde_output_order_v1*)
{
	Connection* connection = static_cast<Connection*>(data);
	connection->outputOrder = std::move(connection->nextOrder);
	connection->nextOrder.clear();
}


const kde_output_order_v1_listener kOrderListener = {OrderOutput, OrderDone};


void
PrimaryOutput(void* data, kde_primary_output_v1*, const char* name)
{
	static_cast<Connection*>(data)->primaryName = name != nullptr ? name : "";
}


const kde_primary_output_v1_listener kPrimaryListener = {PrimaryOutput};


// The registry.

template<typename Proxy>
Proxy*
Bind(wl_registry* registry, uint32 name, const wl_interface& interface, uint32 offered,
	uint32 highest)
{
	return static_cast<Proxy*>(wl_registry_bind(registry, name, &interface,
		std::min(offered, highest)));
}


void
Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
	uint32_t version)
{
	Connection* connection = static_cast<Connection*>(data);
	if (strcmp(interface, kde_output_device_v2_interface.name) == 0) {
		auto device = std::make_unique<DeviceRecord>();
		device->connection = connection;
		device->global = name;
		device->proxy = Bind<kde_output_device_v2>(registry, name,
			kde_output_device_v2_interface, version, kNamedDeviceVersion);
		kde_output_device_v2_add_listener(device->proxy, &kDeviceListener, device.get());
		connection->devices.push_back(std::move(device));
	} else if (strcmp(interface, kde_output_management_v2_interface.name) == 0
		&& connection->management == nullptr) {
		connection->management = Bind<kde_output_management_v2>(registry, name,
			kde_output_management_v2_interface, version, kHighestManagementVersion);
	} else if (strcmp(interface, kde_output_order_v1_interface.name) == 0
		&& connection->order == nullptr) {
		connection->order = Bind<kde_output_order_v1>(registry, name,
			kde_output_order_v1_interface, version, 1);
		kde_output_order_v1_add_listener(connection->order, &kOrderListener, connection);
	} else if (strcmp(interface, kde_primary_output_v1_interface.name) == 0
		&& connection->primary == nullptr) {
		connection->primary = Bind<kde_primary_output_v1>(registry, name,
			kde_primary_output_v1_interface, version, kHighestPrimaryOutputVersion);
		kde_primary_output_v1_add_listener(connection->primary, &kPrimaryListener, connection);
	}
}


void
GlobalRemoved(void* data, wl_registry*, uint32_t name)
{
	Connection* connection = static_cast<Connection*>(data);
	std::erase_if(connection->devices, [&](const auto& device) {
		if (device->global != name)
			return false;
		ReleaseDevice(*device);
		connection->devicesChanged = true;
		return true;
	});
}


const wl_registry_listener kRegistryListener = {Global, GlobalRemoved};


// A configuration's verdict.

void
Applied(void* data, kde_output_configuration_v2*)
{
	static_cast<Connection*>(data)->verdict = Verdict::kApplied;
}


void
Failed(void* data, kde_output_configuration_v2*)
{
	static_cast<Connection*>(data)->verdict = Verdict::kFailed;
}


const kde_output_configuration_v2_listener kConfigurationListener = {Applied, Failed};


// A device without a name (before version 2) is known by its UUID.
std::string
NameOf(const DeviceRecord& device)
{
	return device.name.empty() ? device.uuid : device.name;
}


OutputHead
HeadOf(const DeviceRecord& device)
{
	OutputHead head;
	head.name = NameOf(device);
	for (const auto& mode : device.modes) {
		if (mode->mode.width > 0 && mode->mode.height > 0)
			head.modes.push_back(mode->mode);
	}
	head.monitor = KwinMonitorIdentity(device.edid, device.make, device.model, device.serial);
	return head;
}


OutputHeadState
StateOf(const DeviceRecord& device)
{
	OutputHeadState state;
	state.name = NameOf(device);
	state.enabled = device.enabled;
	for (const auto& mode : device.modes) {
		if (mode->proxy == device.current)
			state.mode = OutputMode{mode->mode.width, mode->mode.height, mode->mode.refresh, false};
	}
	state.x = device.x;
	state.y = device.y;
	state.transform = device.transform;
	state.scale = device.scale;
	return state;
}


kde_output_device_mode_v2*
ListedMode(const DeviceRecord& device, const OutputMode& mode)
{
	for (const auto& listed : device.modes) {
		if (listed->mode.width == mode.width && listed->mode.height == mode.height
			&& listed->mode.refresh == mode.refresh)
			return listed->proxy;
	}
	return nullptr;
}


// Every device with its state in the layout, or as it is where the layout does not name it.
typedef std::vector<std::pair<const DeviceRecord*, OutputHeadState>> Plan;


Plan
Planned(const Connection& connection, const OutputLayout& layout)
{
	Plan planned;
	for (const auto& device : connection.devices) {
		const OutputHeadState* state = FindHeadState(layout, NameOf(*device));
		planned.emplace_back(device.get(), state != nullptr ? *state : StateOf(*device));
	}
	return planned;
}


// The outputs that will be on, the primary first, then in KWin's order as it is, then by
// name.
std::vector<const DeviceRecord*>
OrderOfLit(const Connection& connection, const Plan& planned, const std::string& primary)
{
	auto rank = [&](const DeviceRecord* device) {
		std::string name = NameOf(*device);
		if (name == primary)
			return -1L;
		auto at = std::find(connection.outputOrder.begin(), connection.outputOrder.end(), name);
		return long(at - connection.outputOrder.begin());
	};
	std::vector<const DeviceRecord*> lit;
	for (const auto& [device, state] : planned) {
		if (state.enabled)
			lit.push_back(device);
	}
	std::stable_sort(lit.begin(), lit.end(), [&](const DeviceRecord* a, const DeviceRecord* b) {
		long rankA = rank(a);
		long rankB = rank(b);
		return rankA != rankB ? rankA < rankB : NameOf(*a) < NameOf(*b);
	});
	return lit;
}


void
ConfigureDevice(kde_output_configuration_v2* configuration, const DeviceRecord& device,
	const OutputHeadState& state, kde_output_device_mode_v2* mode)
{
	kde_output_configuration_v2_enable(configuration, device.proxy, state.enabled ? 1 : 0);
	if (!state.enabled)
		return;
	kde_output_configuration_v2_mode(configuration, device.proxy, mode);
	kde_output_configuration_v2_position(configuration, device.proxy, state.x, state.y);
	kde_output_configuration_v2_transform(configuration, device.proxy, state.transform);
	kde_output_configuration_v2_scale(configuration, device.proxy,
		wl_fixed_from_double(state.scale));
}


// Version 3 orders every output, those that stay off at 0; version 2 names the primary.
void
ConfigureOrder(kde_output_configuration_v2* configuration, const Plan& planned,
	const std::vector<const DeviceRecord*>& lit)
{
	uint32 version = kde_output_configuration_v2_get_version(configuration);
	if (version >= kSetOrderVersion) {
		for (const auto& [device, state] : planned) {
			auto at = std::find(lit.begin(), lit.end(), device);
			kde_output_configuration_v2_set_priority(configuration, device->proxy,
				at != lit.end() ? uint32(at - lit.begin() + 1) : 0);
		}
	} else if (version >= kSetPrimaryVersion && !lit.empty())
		kde_output_configuration_v2_set_primary_output(configuration, lit.front()->proxy);
}


// What KWin refuses of any configuration; "" when it would take it.
std::string
Refusal(const Plan& planned)
{
	bool anyOn = false;
	for (const auto& [device, state] : planned) {
		if (!state.enabled)
			continue;
		anyOn = true;
		if (ListedMode(*device, state.mode) == nullptr) {
			return NameOf(*device) + " lists no mode " + std::to_string(state.mode.width) + "x"
				+ std::to_string(state.mode.height) + " at "
				+ std::to_string(state.mode.refresh) + " mHz";
		}
	}
	return anyOn ? "" : "KWin keeps at least one output on";
}

}	// namespace


KwinOutputs::Connection::~Connection()
{
	for (auto& device : devices)
		ReleaseDevice(*device);
	devices.clear();
	if (primary != nullptr) {
		if (kde_primary_output_v1_get_version(primary) >= kHighestPrimaryOutputVersion)
			kde_primary_output_v1_destroy(primary);
		else
			wl_proxy_destroy(reinterpret_cast<wl_proxy*>(primary));
	}
	if (order != nullptr)
		kde_output_order_v1_destroy(order);
	if (management != nullptr)
		kde_output_management_v2_destroy(management);
	if (registry != nullptr)
		wl_registry_destroy(registry);
	if (display != nullptr)
		wl_display_disconnect(display);
}


KwinOutputs::KwinOutputs()
	:
	fConnection(std::make_unique<Connection>())
{
	const char* socket = getenv("WAYLAND_DISPLAY");
	const std::string& where = fConnection->where;
	if (getenv("XDG_RUNTIME_DIR") == nullptr && (socket == nullptr || socket[0] != '/')) {
		fInitError = "XDG_RUNTIME_DIR is not set, so " + where + " cannot be found";
		return;
	}
	fConnection->display = wl_display_connect(nullptr);
	if (fConnection->display == nullptr) {
		fInitError = "cannot connect to " + where;
		return;
	}
	fConnection->registry = wl_display_get_registry(fConnection->display);
	wl_registry_add_listener(fConnection->registry, &kRegistryListener, fConnection.get());
	status_t status = WaylandRoundtrip(fConnection->display, where, &fInitError);
	if (status == B_OK)
		status = WaylandRoundtrip(fConnection->display, where, &fInitError);
	if (status != B_OK) {
		fInitStatus = status;
		return;
	}
	if (fConnection->management == nullptr)
		fInitError = where + " offers no KWin output management";
	fConnection->devicesChanged = false;
}


KwinOutputs::~KwinOutputs() = default;


std::string
KwinOutputs::Gone() const
{
	return WaylandConnectionFailed(fConnection->display) ? fConnection->where : "";
}


status_t
KwinOutputs::InitCheck(std::string* error) const
{
	if (fInitError.empty())
		return B_OK;
	*error = fInitError;
	return fInitStatus;
}


// Every event sent before the round trip has been handled when it returns, each device in
// the state its last change left it.
status_t
KwinOutputs::Probe(OutputScreen* screen, std::string* error)
{
	if (!fInitError.empty()) {
		*error = fInitError;
		return B_ERROR;
	}
	status_t status = WaylandRoundtrip(fConnection->display, fConnection->where, error);
	if (status != B_OK)
		return status;
	std::vector<const DeviceRecord*> devices;
	for (const auto& device : fConnection->devices)
		devices.push_back(device.get());
	std::sort(devices.begin(), devices.end(), [](const DeviceRecord* a, const DeviceRecord* b) {
		return NameOf(*a) < NameOf(*b);
	});
	OutputScreen result;
	for (const DeviceRecord* device : devices) {
		result.heads.push_back(HeadOf(*device));
		result.layout.heads.push_back(StateOf(*device));
	}
	if (!fConnection->outputOrder.empty())
		result.layout.primary = fConnection->outputOrder.front();
	else
		result.layout.primary = fConnection->primaryName;
	*screen = std::move(result);
	return B_OK;
}


// The events a probe's round trip brought count as well as those the wait reads.
status_t
KwinOutputs::WaitForHeadsChange(std::string* why)
{
	if (!fInitError.empty()) {
		*why = fInitError;
		return B_ERROR;
	}
	while (!fConnection->devicesChanged) {
		if (wl_display_dispatch(fConnection->display) < 0) {
			*why = "the connection to " + fConnection->where + " was lost";
			return B_ERROR;
		}
	}
	fConnection->devicesChanged = false;
	return B_OK;
}


status_t
KwinOutputs::Verify(const OutputLayout& layout, std::string* reason)
{
	if (!fInitError.empty()) {
		*reason = fInitError;
		return B_ERROR;
	}
	*reason = Refusal(Planned(*fConnection, layout));
	return reason->empty() ? B_OK : B_ERROR;
}


status_t
KwinOutputs::Apply(const OutputLayout& layout, std::string* reason)
{
	if (!fInitError.empty()) {
		*reason = fInitError;
		return B_ERROR;
	}
	status_t status = WaylandRoundtrip(fConnection->display, fConnection->where, reason);
	if (status != B_OK)
		return status;
	Plan planned = Planned(*fConnection, layout);
	*reason = Refusal(planned);
	if (!reason->empty())
		return B_ERROR;
	kde_output_configuration_v2* configuration
		= kde_output_management_v2_create_configuration(fConnection->management);
	kde_output_configuration_v2_add_listener(configuration, &kConfigurationListener,
		fConnection.get());
	for (const auto& [device, state] : planned)
		ConfigureDevice(configuration, *device, state, ListedMode(*device, state.mode));
	ConfigureOrder(configuration, planned, OrderOfLit(*fConnection, planned, layout.primary));
	fConnection->verdict = Verdict::kNone;
	kde_output_configuration_v2_apply(configuration);
	status = WaylandDispatchUntil(fConnection->display,
		[this] { return fConnection->verdict != Verdict::kNone; }, fConnection->where, reason);
	kde_output_configuration_v2_destroy(configuration);
	if (status != B_OK)
		return status;
	if (fConnection->verdict == Verdict::kFailed) {
		*reason = "KWin refused the configuration: " + OutputLayoutText(layout);
		return B_ERROR;
	}
	return B_OK;
}


bool
WaylandOffersKwinManagement(bool* silent)
{
	*silent = false;
	if (getenv("WAYLAND_DISPLAY") == nullptr)
		return false;
	KwinOutputs outputs;
	std::string error;
	status_t status = outputs.InitCheck(&error);
	*silent = status == B_TIMED_OUT;
	return status == B_OK;
}

}	// namespace BPrivate
