#include "WlrOutputs.h"

#include "WaylandAnswers.h"
#include "support/DisplayProbe.h"
#include "wlr-output-management-client-protocol.h"
#include "xdg-output-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace BPrivate {

namespace {

constexpr uint32 kLowestManagerVersion = 2;
// The listener tables below end with the events of version 4. Binding a higher version would let
// the compositor send events that have no entry there, so raise this together with the tables.
constexpr uint32 kHighestManagerVersion = 4;
// Version 4 of the core output tells its name, version 2 of the place of an output too.
constexpr uint32 kNamedOutputVersion = 4;
constexpr uint32 kNamedPlaceVersion = 2;
constexpr uint32 kHighestPlaceVersion = 3;
// From version 3 on, the client releases the heads and modes that are finished.
constexpr uint32 kReleaseVersion = 3;

struct HeadRecord;

// The listener holds this record's address, so it lives behind a unique_ptr: growth of the vector
// must not move it. `head` leads ModeFinished back to the list that owns it.
struct ModeRecord {
	HeadRecord* head = nullptr;
	zwlr_output_mode_v1* proxy = nullptr;
	OutputMode mode;
};

struct HeadRecord {
	WlrOutputs::Connection* connection = nullptr;
	zwlr_output_head_v1* proxy = nullptr;
	std::string name;
	// The monitor's words, from version 2 of the manager on.
	std::string make;
	std::string model;
	std::string serial;
	std::vector<std::unique_ptr<ModeRecord>> modes;
	bool enabled = false;
	// Names one of `modes` by its proxy and owns nothing. It is null while the head is off and
	// once that mode is finished.
	zwlr_output_mode_v1* current = nullptr;
	int32 x = 0;
	int32 y = 0;
	int32 transform = 0;
	double scale = 1.0;
};

// What a core output shows, and where (the core output's own place is not that in the
// compositor's space: wlroots always says 0, 0); the compositor offers one only while its
// head is on.
struct CoreOutput {
	wl_output* proxy = nullptr;
	zxdg_output_v1* place = nullptr;
	uint32 global = 0;
	std::string name;
	OutputMode mode;
	bool placed = false;
	int32 x = 0;
	int32 y = 0;
	int32 logicalWidth = 0;		// the size it covers in the compositor's space; 0: untold
	int32 logicalHeight = 0;
	int32 transform = 0;
	int32 scale = 1;			// rounded up to a whole number
};

enum class Verdict { kNone, kSucceeded, kFailed, kCancelled };

}	// namespace


struct WlrOutputs::Connection {
	std::string where = WaylandCompositorName();
	wl_display* display = nullptr;
	wl_registry* registry = nullptr;
	zwlr_output_manager_v1* manager = nullptr;
	zxdg_output_manager_v1* places = nullptr;
	uint32 serial = 0;
	bool managerFinished = false;
	// A head was added or finished since the last done; the done that ends such a change
	// marks the heads changed until a wait takes it.
	bool headsChanging = false;
	bool headsChanged = false;
	std::vector<std::unique_ptr<HeadRecord>> heads;
	std::vector<std::unique_ptr<CoreOutput>> outputs;
	Verdict verdict = Verdict::kNone;

	~Connection();

	status_t Roundtrip(std::string* error) { return WaylandRoundtrip(display, where, error); }
};


namespace {

using Connection = WlrOutputs::Connection;


// The manager's modes.

void
ModeSize(void* data, zwlr_output_mode_v1*, int32_t width, int32_t height)
{
	static_cast<ModeRecord*>(data)->mode.width = width;
	static_cast<ModeRecord*>(data)->mode.height = height;
}


void
ModeRefresh(void* data, zwlr_output_mode_v1*, int32_t refresh)
{
	// In thousandths of a hertz, as the protocol counts: 59951 is 59.951 Hz.
	static_cast<ModeRecord*>(data)->mode.refresh = refresh;
}


void
ModePreferred(void* data, zwlr_output_mode_v1*)
{
	static_cast<ModeRecord*>(data)->mode.preferred = true;
}


// The release request tells the compositor that the object is gone, but an older manager does not
// know it and would treat it as a protocol error; there only the client's side is destroyed.
void
ReleaseMode(zwlr_output_mode_v1* proxy)
{
	if (zwlr_output_mode_v1_get_version(proxy) >= kReleaseVersion)
		zwlr_output_mode_v1_release(proxy);
	else
		zwlr_output_mode_v1_destroy(proxy);
}


void
ModeFinished(void* data, zwlr_output_mode_v1* proxy)
{
	ModeRecord* record = static_cast<ModeRecord*>(data);
	HeadRecord* head = record->head;
	ReleaseMode(proxy);
	if (head->current == proxy)
		head->current = nullptr;
	// This destroys `record`, so it comes last, after the head has forgotten the mode as its
	// current one.
	std::erase_if(head->modes, [&](const auto& mode) { return mode.get() == record; });
}


const zwlr_output_mode_v1_listener kModeListener = {ModeSize, ModeRefresh, ModePreferred,
	ModeFinished};


// The manager's heads.

void
HeadName(void* data, zwlr_output_head_v1*, const char* name)
{
	// The text belongs to the event and is gone after the callback, so it is copied.
	static_cast<HeadRecord*>(data)->name = name;
}


// Events of no interest still need a function: libwayland aborts the program when an event meets a
// null entry.
void
HeadText(void*, zwlr_output_head_v1*, const char*)
{
}


void
HeadMake(void* data, zwlr_output_head_v1*, const char* make)
{
	static_cast<HeadRecord*>(data)->make = make;
}


void
HeadModel(void* data, zwlr_output_head_v1*, const char* model)
{
	static_cast<HeadRecord*>(data)->model = model;
}


void
HeadSerial(void* data, zwlr_output_head_v1*, const char* serial)
{
	static_cast<HeadRecord*>(data)->serial = serial;
}


void
HeadPhysicalSize(void*, zwlr_output_head_v1*, int32_t, int32_t)
{
}


void
HeadMode(void* data, zwlr_output_head_v1*, zwlr_output_mode_v1* proxy)
{
	HeadRecord* head = static_cast<HeadRecord*>(data);
	auto record = std::make_unique<ModeRecord>();
	record->head = head;
	record->proxy = proxy;
	// The listener is set before the callback returns, since the mode's size and refresh come in
	// the events right behind and would be dropped without one.
	zwlr_output_mode_v1_add_listener(proxy, &kModeListener, record.get());
	head->modes.push_back(std::move(record));
}


void
HeadEnabled(void* data, zwlr_output_head_v1*, int32_t enabled)
{
	HeadRecord* head = static_cast<HeadRecord*>(data);
	head->enabled = enabled != 0;
	// The compositor names no current mode for a head that is off, so the old one is cleared here
	// and not reported on.
	if (!head->enabled)
		head->current = nullptr;
}


void
HeadCurrentMode(void* data, zwlr_output_head_v1*, zwlr_output_mode_v1* mode)
{
	static_cast<HeadRecord*>(data)->current = mode;
}


void
HeadPosition(void* data, zwlr_output_head_v1*, int32_t x, int32_t y)
{
	static_cast<HeadRecord*>(data)->x = x;
	static_cast<HeadRecord*>(data)->y = y;
}


void
HeadTransform(void* data, zwlr_output_head_v1*, int32_t transform)
{
	static_cast<HeadRecord*>(data)->transform = transform;
}


void
HeadScale(void* data, zwlr_output_head_v1*, wl_fixed_t scale)
{
	// The wire carries 1/256 steps: 384 is a scale of 1.5.
	static_cast<HeadRecord*>(data)->scale = wl_fixed_to_double(scale);
}


void
ReleaseHead(zwlr_output_head_v1* proxy)
{
	if (zwlr_output_head_v1_get_version(proxy) >= kReleaseVersion)
		zwlr_output_head_v1_release(proxy);
	else
		zwlr_output_head_v1_destroy(proxy);
}


// The head's modes are finished before it.
void
HeadFinished(void* data, zwlr_output_head_v1* proxy)
{
	HeadRecord* record = static_cast<HeadRecord*>(data);
	ReleaseHead(proxy);
	record->connection->headsChanging = true;
	std::erase_if(record->connection->heads,
		[&](const auto& head) { return head.get() == record; });
}


void
HeadAdaptiveSync(void*, zwlr_output_head_v1*, uint32_t)
{
}


const zwlr_output_head_v1_listener kHeadListener = {HeadName, HeadText, HeadPhysicalSize,
	HeadMode, HeadEnabled, HeadCurrentMode, HeadPosition, HeadTransform, HeadScale,
	HeadFinished, HeadMake, HeadModel, HeadSerial, HeadAdaptiveSync};


// The manager.

void
ManagerHead(void* data, zwlr_output_manager_v1*, zwlr_output_head_v1* proxy)
{
	Connection* connection = static_cast<Connection*>(data);
	auto record = std::make_unique<HeadRecord>();
	record->connection = connection;
	record->proxy = proxy;
	zwlr_output_head_v1_add_listener(proxy, &kHeadListener, record.get());
	connection->heads.push_back(std::move(record));
	connection->headsChanging = true;
}


void
ManagerDone(void* data, zwlr_output_manager_v1*, uint32_t serial)
{
	Connection* connection = static_cast<Connection*>(data);
	connection->serial = serial;
	connection->headsChanged = connection->headsChanged || connection->headsChanging;
	connection->headsChanging = false;
}


void
ManagerFinished(void* data, zwlr_output_manager_v1* proxy)
{
	Connection* connection = static_cast<Connection*>(data);
	zwlr_output_manager_v1_destroy(proxy);
	// Keeps the destructor from destroying the manager twice and makes _Configure stop before it
	// uses it.
	connection->manager = nullptr;
	connection->managerFinished = true;
}


const zwlr_output_manager_v1_listener kManagerListener = {ManagerHead, ManagerDone,
	ManagerFinished};


// The core outputs.

void
OutputGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
	const char*, const char*, int32_t transform)
{
	static_cast<CoreOutput*>(data)->transform = transform;
}


void
OutputModeEvent(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height,
	int32_t refresh)
{
	// An output may list modes it is not showing; those are passed over.
	if ((flags & WL_OUTPUT_MODE_CURRENT) != 0)
		static_cast<CoreOutput*>(data)->mode = OutputMode{width, height, refresh, false};
}


void
OutputDone(void*, wl_output*)
{
}


void
OutputScale(void* data, wl_output*, int32_t scale)
{
	static_cast<CoreOutput*>(data)->scale = scale;
}


void
OutputName(void* data, wl_output*, const char* name)
{
	static_cast<CoreOutput*>(data)->name = name;
}


void
OutputDescription(void*, wl_output*, const char*)
{
}


const wl_output_listener kOutputListener = {OutputGeometry, OutputModeEvent, OutputDone,
	OutputScale, OutputName, OutputDescription};


// The places of the core outputs.

void
PlacePosition(void* data, zxdg_output_v1*, int32_t x, int32_t y)
{
	CoreOutput* output = static_cast<CoreOutput*>(data);
	output->placed = true;
	output->x = x;
	output->y = y;
}


void
PlaceSize(void* data, zxdg_output_v1*, int32_t width, int32_t height)
{
	CoreOutput* output = static_cast<CoreOutput*>(data);
	output->logicalWidth = width;
	output->logicalHeight = height;
}


void
PlaceDone(void*, zxdg_output_v1*)
{
}


void
PlaceText(void*, zxdg_output_v1*, const char*)
{
}


const zxdg_output_v1_listener kPlaceListener = {PlacePosition, PlaceSize, PlaceDone,
	PlaceText, PlaceText};


// The globals may come in any order: each output is given its place once both are known.
void
PlaceOutputs(Connection* connection)
{
	if (connection->places == nullptr)
		return;
	for (auto& output : connection->outputs) {
		// Called after each new output and once the place manager is bound, so outputs that
		// already have a place are skipped and get no second one.
		if (output->place != nullptr)
			continue;
		output->place = zxdg_output_manager_v1_get_xdg_output(connection->places,
			output->proxy);
		zxdg_output_v1_add_listener(output->place, &kPlaceListener, output.get());
	}
}


// The place goes first because it was made from the output. wl_output_release needs version 3,
// which holds since Global binds outputs at version 4.
void
ReleaseOutput(CoreOutput& output)
{
	if (output.place != nullptr)
		zxdg_output_v1_destroy(output.place);
	wl_output_release(output.proxy);
}


// The registry.

void
Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
	uint32_t version)
{
	Connection* connection = static_cast<Connection*>(data);
	if (strcmp(interface, zwlr_output_manager_v1_interface.name) == 0
		&& version >= kLowestManagerVersion && connection->manager == nullptr) {
		connection->manager = static_cast<zwlr_output_manager_v1*>(wl_registry_bind(registry,
			name, &zwlr_output_manager_v1_interface,
			std::min(version, kHighestManagerVersion)));
		zwlr_output_manager_v1_add_listener(connection->manager, &kManagerListener,
			connection);
	} else if (strcmp(interface, wl_output_interface.name) == 0
		&& version >= kNamedOutputVersion) {
		auto output = std::make_unique<CoreOutput>();
		output->global = name;
		// Bound at exactly version 4, even when the compositor has a newer one, to match the six
		// entries of the listener.
		output->proxy = static_cast<wl_output*>(wl_registry_bind(registry, name,
			&wl_output_interface, kNamedOutputVersion));
		wl_output_add_listener(output->proxy, &kOutputListener, output.get());
		connection->outputs.push_back(std::move(output));
		PlaceOutputs(connection);
	} else if (strcmp(interface, zxdg_output_manager_v1_interface.name) == 0
		&& version >= kNamedPlaceVersion && connection->places == nullptr) {
		connection->places = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(registry,
			name, &zxdg_output_manager_v1_interface, std::min(version, kHighestPlaceVersion)));
		PlaceOutputs(connection);
	}
}


void
GlobalRemoved(void* data, wl_registry*, uint32_t name)
{
	Connection* connection = static_cast<Connection*>(data);
	// The registry reports the removal of every kind of global, so a number that fits no output
	// changes nothing. The test runs once for each output, so the proxies are released once,
	// before the record they point to is freed.
	std::erase_if(connection->outputs, [&](const auto& output) {
		if (output->global != name)
			return false;
		ReleaseOutput(*output);
		return true;
	});
}


const wl_registry_listener kRegistryListener = {Global, GlobalRemoved};


// A configuration's verdict.

void
Succeeded(void* data, zwlr_output_configuration_v1*)
{
	static_cast<Connection*>(data)->verdict = Verdict::kSucceeded;
}


void
Failed(void* data, zwlr_output_configuration_v1*)
{
	static_cast<Connection*>(data)->verdict = Verdict::kFailed;
}


void
Cancelled(void* data, zwlr_output_configuration_v1*)
{
	static_cast<Connection*>(data)->verdict = Verdict::kCancelled;
}


const zwlr_output_configuration_v1_listener kConfigurationListener = {Succeeded, Failed,
	Cancelled};


// The scale of a core output, from the size it covers; 0 when the compositor did not tell it.
double
ScaleOf(const CoreOutput& output)
{
	return ScaleOfLogicalSize(output.mode, output.transform, output.logicalWidth,
		output.logicalHeight);
}


// The core output that shows the head, when the compositor places one for it.
const CoreOutput*
ShownOutput(const HeadRecord& head, const std::vector<std::unique_ptr<CoreOutput>>& outputs)
{
	for (const auto& output : outputs) {
		if (output->name == head.name && output->mode.width > 0 && output->placed)
			return output.get();
	}
	return nullptr;
}


// Whether the head's scale is known as the compositor has it: the manager tells it for a
// head that it reports on, the size the core output covers for one it reports as off.
bool
ScaleIsKnown(const HeadRecord& head, const std::vector<std::unique_ptr<CoreOutput>>& outputs)
{
	const CoreOutput* output = ShownOutput(head, outputs);
	return head.enabled || output == nullptr || ScaleOf(*output) > 0;
}


// The head as the manager and its core output say together. A head the manager reports as
// off while its core output shows it (a headless output given a size) takes its scale from
// the size it covers, else the core output's whole number.
OutputHeadState
StateOf(const HeadRecord& head, const std::vector<std::unique_ptr<CoreOutput>>& outputs)
{
	OutputHeadState state;
	state.name = head.name;
	state.enabled = head.enabled;
	for (const auto& mode : head.modes) {
		if (mode->proxy == head.current)
			state.mode = OutputMode{mode->mode.width, mode->mode.height, mode->mode.refresh, false};
	}
	state.x = head.x;
	state.y = head.y;
	state.transform = head.transform;
	state.scale = head.enabled ? head.scale : 1.0;
	if (const CoreOutput* output = ShownOutput(head, outputs)) {
		if (!head.enabled) {
			double scale = ScaleOf(*output);
			state.scale = scale > 0 ? scale : output->scale;
		}
		state.enabled = true;
		state.mode = output->mode;
		state.x = output->x;
		state.y = output->y;
		state.transform = output->transform;
	}
	return state;
}


OutputHead
HeadOf(const HeadRecord& record)
{
	OutputHead head;
	head.name = record.name;
	for (const auto& mode : record.modes) {
		if (mode->mode.width > 0 && mode->mode.height > 0)
			head.modes.push_back(mode->mode);
	}
	head.customModes = head.modes.empty();
	head.monitor = MonitorOfWords(record.make, record.model, record.serial);
	return head;
}


// The head's configuration has no request of its own to end it: the compositor forgets it
// with the configuration, and the client destroys its proxy then. A scale that could not be
// read is not sent while the state keeps the one read in its place, so that the compositor
// keeps its own.
zwlr_output_configuration_head_v1*
ConfigureHead(zwlr_output_configuration_v1* configuration, const HeadRecord& head,
	const OutputHeadState& state, const std::vector<std::unique_ptr<CoreOutput>>& outputs)
{
	if (!state.enabled) {
		zwlr_output_configuration_v1_disable_head(configuration, head.proxy);
		return nullptr;
	}
	zwlr_output_configuration_head_v1* configured
		= zwlr_output_configuration_v1_enable_head(configuration, head.proxy);
	zwlr_output_mode_v1* listed = nullptr;
	for (const auto& mode : head.modes) {
		if (mode->mode.width == state.mode.width && mode->mode.height == state.mode.height
			&& mode->mode.refresh == state.mode.refresh)
			listed = mode->proxy;
	}
	if (listed != nullptr)
		zwlr_output_configuration_head_v1_set_mode(configured, listed);
	else {
		zwlr_output_configuration_head_v1_set_custom_mode(configured, state.mode.width,
			state.mode.height, state.mode.refresh);
	}
	zwlr_output_configuration_head_v1_set_position(configured, state.x, state.y);
	zwlr_output_configuration_head_v1_set_transform(configured, state.transform);
	if (ScaleIsKnown(head, outputs) || state.scale != StateOf(head, outputs).scale) {
		zwlr_output_configuration_head_v1_set_scale(configured,
			wl_fixed_from_double(state.scale));
	}
	return configured;
}

}	// namespace


// Works after a start that stopped halfway, hence the null checks. Objects go before the managers
// they came from, and the display goes last because every proxy needs it.
WlrOutputs::Connection::~Connection()
{
	for (auto& output : outputs)
		ReleaseOutput(*output);
	outputs.clear();
	for (auto& head : heads) {
		for (auto& mode : head->modes)
			ReleaseMode(mode->proxy);
		ReleaseHead(head->proxy);
	}
	heads.clear();
	if (places != nullptr)
		zxdg_output_manager_v1_destroy(places);
	if (manager != nullptr)
		zwlr_output_manager_v1_destroy(manager);
	if (registry != nullptr)
		wl_registry_destroy(registry);
	if (display != nullptr)
		wl_display_disconnect(display);
}


WlrOutputs::WlrOutputs()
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
	status_t status = fConnection->Roundtrip(&fInitError);
	if (status == B_OK)
		status = fConnection->Roundtrip(&fInitError);
	if (status != B_OK) {
		fInitStatus = status;
		return;
	}
	if (fConnection->manager == nullptr)
		fInitError = where + " offers no output manager (version 2 or later)";
	fConnection->headsChanged = false;
}


WlrOutputs::~WlrOutputs() = default;


status_t
WlrOutputs::InitCheck(std::string* error) const
{
	if (fInitError.empty())
		return B_OK;
	*error = fInitError;
	return fInitStatus;
}


std::string
WlrOutputs::Gone() const
{
	return WaylandConnectionFailed(fConnection->display) ? fConnection->where : "";
}


// Every event sent before the round trip has been handled when it returns, the state of
// each head after its last change among them. A place asked for in that round trip comes
// in the next.
status_t
WlrOutputs::Probe(OutputScreen* screen, std::string* error)
{
	if (!fInitError.empty()) {
		*error = fInitError;
		return B_ERROR;
	}
	status_t status = fConnection->Roundtrip(error);
	if (status != B_OK)
		return status;
	if (fConnection->managerFinished) {
		*error = "the compositor stopped its output manager";
		return B_ERROR;
	}
	std::vector<const HeadRecord*> heads;
	for (const auto& head : fConnection->heads)
		heads.push_back(head.get());
	std::sort(heads.begin(), heads.end(),
		[](const HeadRecord* a, const HeadRecord* b) { return a->name < b->name; });
	OutputScreen result;
	for (const HeadRecord* head : heads) {
		result.heads.push_back(HeadOf(*head));
		result.layout.heads.push_back(StateOf(*head, fConnection->outputs));
	}
	*screen = std::move(result);
	return B_OK;
}


// The events a probe's round trip brought count as well as those the wait reads.
status_t
WlrOutputs::WaitForHeadsChange(std::string* why)
{
	if (!fInitError.empty()) {
		*why = fInitError;
		return B_ERROR;
	}
	while (!fConnection->headsChanged) {
		if (wl_display_dispatch(fConnection->display) < 0) {
			*why = "the connection to " + fConnection->where + " was lost";
			return B_ERROR;
		}
		if (fConnection->managerFinished) {
			*why = "the compositor stopped its output manager";
			return B_ERROR;
		}
	}
	fConnection->headsChanged = false;
	return B_OK;
}


// A failed test is a refusal; a test that succeeds promises nothing.
status_t
WlrOutputs::Verify(const OutputLayout& layout, std::string* reason)
{
	return _Configure(layout, false, reason);
}


status_t
WlrOutputs::Apply(const OutputLayout& layout, std::string* reason)
{
	return _Configure(layout, true, reason);
}


// A configuration made from an older serial than the compositor's is cancelled; it is made
// once more from the newest.
status_t
WlrOutputs::_Configure(const OutputLayout& layout, bool apply, std::string* reason)
{
	if (!fInitError.empty()) {
		*reason = fInitError;
		return B_ERROR;
	}
	for (int attempt = 0; attempt < 2; attempt++) {
		status_t status = fConnection->Roundtrip(reason);
		if (status != B_OK)
			return status;
		if (fConnection->manager == nullptr) {
			*reason = "the compositor stopped its output manager";
			return B_ERROR;
		}
		zwlr_output_configuration_v1* configuration
			= zwlr_output_manager_v1_create_configuration(fConnection->manager,
				fConnection->serial);
		zwlr_output_configuration_v1_add_listener(configuration, &kConfigurationListener,
			fConnection.get());
		std::vector<zwlr_output_configuration_head_v1*> configured;
		for (const auto& head : fConnection->heads) {
			const OutputHeadState* state = FindHeadState(layout, head->name);
			configured.push_back(ConfigureHead(configuration, *head,
				state != nullptr ? *state : StateOf(*head, fConnection->outputs),
				fConnection->outputs));
		}
		fConnection->verdict = Verdict::kNone;
		if (apply)
			zwlr_output_configuration_v1_apply(configuration);
		else
			zwlr_output_configuration_v1_test(configuration);
		status = WaylandDispatchUntil(fConnection->display,
			[this] { return fConnection->verdict != Verdict::kNone; }, fConnection->where,
			reason);
		zwlr_output_configuration_v1_destroy(configuration);
		for (zwlr_output_configuration_head_v1* head : configured) {
			if (head != nullptr)
				zwlr_output_configuration_head_v1_destroy(head);
		}
		if (status != B_OK)
			return status;
		if (fConnection->verdict == Verdict::kSucceeded)
			return B_OK;
		if (fConnection->verdict == Verdict::kFailed) {
			*reason = std::string("the compositor refused the configuration")
				+ (apply ? "" : " in its test") + ": " + OutputLayoutText(layout);
			return B_ERROR;
		}
	}
	*reason = "the compositor's outputs kept changing while the configuration was sent";
	return B_ERROR;
}


bool
WaylandOffersOutputManager(std::string* silent)
{
	silent->clear();
	if (getenv("WAYLAND_DISPLAY") == nullptr)
		return false;
	WlrOutputs outputs;
	std::string error;
	if (outputs.InitCheck(&error) == B_OK)
		return true;
	if (outputs.InitCheck(&error) == B_TIMED_OUT)
		*silent = "did not answer within " + std::to_string(kDisplayAnswerTimeout / 1000000)
			+ " seconds";
	return false;
}

}	// namespace BPrivate
