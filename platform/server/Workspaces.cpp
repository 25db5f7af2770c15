#include "Workspaces.h"

#include "StoredDefaults.h"
#include "support/Trace.h"
#include "card/ModeJson.h"
#include "card/SimulatedCard.h"

namespace BPrivate {

namespace {

nlohmann::json
OptionalModeJson(const display_mode* mode)
{
	return mode != nullptr ? ModeToJson(*mode) : nlohmann::json(nullptr);
}

}	// namespace


Workspaces::Workspaces(const SimulatedCard& card, StoredDefaults& defaults, Trace& trace)
	:
	fCard(card),
	fDefaults(defaults),
	fTrace(trace)
{
	for (uint32 workspace = 0; workspace < kCount; workspace++)
		fModes[workspace] = _StartMode(workspace);
}


display_mode
Workspaces::_StartMode(uint32 workspace) const
{
	std::optional<display_mode> stored = fDefaults.Default(workspace);
	if (stored && fCard.CanSetMode(*stored) == B_OK)
		return *stored;
	// The get_mode fault only concerns what the program is told; the workspace still has
	// the profile's mode in force.
	display_mode mode = fCard.Profile().current;
	fCard.GetCurrentMode(&mode);
	return mode;
}


bool
Workspaces::IsValid()
{
	bool valid = fCard.ScreenValid();
	fTrace.Write("is_valid", {{"result", valid}});
	return valid;
}


status_t
Workspaces::GetModeList(std::vector<display_mode>* modes)
{
	status_t status = fCard.GetModeList(modes);
	fTrace.Write("get_mode_list", {{"count", modes->size()}, {"status", status}});
	return status;
}


status_t
Workspaces::GetMode(uint32 workspace, display_mode* mode)
{
	status_t status = B_OK;
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (workspace >= kCount)
			status = B_BAD_INDEX;
		else if (fCard.Profile().faults.getModeError)
			status = B_ERROR;
		else
			*mode = fModes[workspace];
	}
	fTrace.Write("get_mode", {{"mode", ModeToJson(*mode)}, {"status", status}});
	return status;
}


status_t
Workspaces::ProposeMode(display_mode* target, const display_mode* low,
	const display_mode* high)
{
	nlohmann::json in = ModeToJson(*target);
	nlohmann::json lowJson = OptionalModeJson(low);
	nlohmann::json highJson = OptionalModeJson(high);
	status_t status = fCard.ProposeMode(target, low, high);
	fTrace.Write("propose", {{"in", in}, {"low", lowJson}, {"high", highJson},
		{"out", ModeToJson(*target)}, {"status", status}});
	return status;
}


status_t
Workspaces::SetMode(uint32 workspace, const display_mode& mode, bool makeDefault)
{
	status_t status = B_OK;
	if (workspace >= kCount)
		status = B_BAD_INDEX;
	else if (fCard.CanSetMode(mode) != B_OK)
		status = B_ERROR;
	else {
		{
			std::lock_guard<std::mutex> lock(fLock);
			fModes[workspace] = mode;
		}
		if (makeDefault)
			status = fDefaults.Store(workspace, mode);
	}
	fTrace.Write("set_mode", {{"workspace", workspace}, {"mode", ModeToJson(mode)},
		{"make_default", makeDefault}, {"status", status}});
	return status;
}


uint32
Workspaces::Current()
{
	std::lock_guard<std::mutex> lock(fLock);
	return fCurrent;
}


bool
Workspaces::Activate(uint32 workspace)
{
	std::lock_guard<std::mutex> lock(fLock);
	if (workspace >= kCount || workspace == fCurrent)
		return false;
	fCurrent = workspace;
	return true;
}


BRect
Workspaces::ScreenFrame()
{
	std::lock_guard<std::mutex> lock(fLock);
	const display_mode& mode = fModes[fCurrent];
	return BRect(0, 0, float(mode.virtual_width) - 1, float(mode.virtual_height) - 1);
}


display_mode
Workspaces::CurrentMode()
{
	std::lock_guard<std::mutex> lock(fLock);
	return fModes[fCurrent];
}


std::vector<WorkspaceInfo>
Workspaces::Snapshot()
{
	std::lock_guard<std::mutex> lock(fLock);
	std::vector<WorkspaceInfo> result;
	for (uint32 workspace = 0; workspace < kCount; workspace++)
		result.push_back({fModes[workspace], fDefaults.Default(workspace)});
	return result;
}

}	// namespace BPrivate
