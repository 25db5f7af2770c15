#include "Workspaces.h"

#include "StartMode.h"
#include "StoredDefaults.h"
#include "support/MessageLine.h"
#include "support/Trace.h"
#include "support/ModeJson.h"
#include "card/Card.h"

#include <cstring>

namespace BPrivate {

namespace {

nlohmann::json
OptionalModeJson(const display_mode* mode)
{
	return mode != nullptr ? ModeToJson(*mode) : nlohmann::json(nullptr);
}

}	// namespace


Workspaces::Workspaces(Card& card, StoredDefaults& defaults, Trace& trace)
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
	// fCurrent is still 0 during construction, so on a card in use before the platform it is
	// workspace 0 that skips its default; workspaces 1 to 3 take theirs if it can be set.
	bool shownNow = workspace == fCurrent && !fCard.StartsWithPlatform();
	std::optional<display_mode> stored
		= shownNow ? std::nullopt : SettableDefault(fDefaults, fCard, workspace);
	if (stored)
		return *stored;
	// The get_mode fault only concerns what the program is told; the workspace still has
	// the card's mode in force.
	display_mode mode;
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
		else if (fCard.FailsModeRequests())
			status = B_ERROR;
		else
			*mode = fModes[workspace];
	}
	// On failure *mode is untouched but still traced, so the caller must pass one with readable
	// contents.
	fTrace.Write("get_mode", {{"mode", ModeToJson(*mode)}, {"status", status}});
	return status;
}


status_t
Workspaces::ProposeMode(display_mode* target, const display_mode* low,
	const display_mode* high)
{
	// Captured before the call, because the card writes its proposal into the same *target.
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
	return _Traced(workspace, mode, makeDefault, nullptr);
}


status_t
Workspaces::RestoreMode(uint32 workspace, const display_mode& mode, bool makeDefault,
	const RestorePoint& point)
{
	return _Traced(workspace, mode, makeDefault, &point);
}


status_t
Workspaces::_Traced(uint32 workspace, const display_mode& mode, bool makeDefault,
	const RestorePoint* point)
{
	status_t status = B_OK;
	std::string why;
	if (workspace >= kCount)
		status = B_BAD_INDEX;
	else if (_Show(workspace, mode, point) != B_OK)
		status = B_ERROR;
	else if (makeDefault && (status = fDefaults.Store(workspace, mode, &why)) != B_OK)
		WriteMessageLine("warning: the default was not saved: " + why);
	fTrace.Write("set_mode", {{"workspace", workspace}, {"mode", ModeToJson(mode)},
		{"make_default", makeDefault}, {"status", status}});
	return status;
}


// Only the current workspace's mode is on the heads; another one is only checked. A real
// screen's heads may be left somewhere else than before by a set that failed halfway, and
// the record follows them.
status_t
Workspaces::_Show(uint32 workspace, const display_mode& mode, const RestorePoint* point)
{
	std::lock_guard<std::mutex> apply(fApplyLock);
	bool current = workspace == Current();
	status_t status = !current ? fCard.CanSetMode(mode)
		: point != nullptr && !point->state.empty() ? fCard.Restore(*point)
		: fCard.SetMode(mode);
	display_mode shown = mode;
	if (status != B_OK && current && !fCard.StartsWithPlatform())
		fCard.GetCurrentMode(&shown);
	else if (status != B_OK)
		return status;
	std::lock_guard<std::mutex> lock(fLock);
	fModes[workspace] = shown;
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
	std::lock_guard<std::mutex> apply(fApplyLock);
	display_mode shown;
	display_mode wanted;
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (workspace >= kCount || workspace == fCurrent)
			return false;
		shown = fModes[fCurrent];
		wanted = fModes[workspace];
		// Switched before the card is asked, so readers already see the new workspace while the
		// heads change.
		fCurrent = workspace;
	}
	// Workspaces in identical modes switch without a card request.
	if (memcmp(&shown, &wanted, sizeof(display_mode)) == 0 || fCard.SetMode(wanted) == B_OK)
		return true;
	display_mode mode;
	fCard.GetCurrentMode(&mode);
	std::lock_guard<std::mutex> lock(fLock);
	fModes[workspace] = mode;
	return true;
}


bool
Workspaces::FollowScreen(const display_mode& mode)
{
	// A report that arrives during a set waits here for the record, so one that repeats the mode
	// just set compares equal and returns false.
	std::lock_guard<std::mutex> apply(fApplyLock);
	{
		std::lock_guard<std::mutex> lock(fLock);
		if (memcmp(&fModes[fCurrent], &mode, sizeof(display_mode)) == 0)
			return false;
		fModes[fCurrent] = mode;
	}
	fTrace.Write("screen_mode", {{"mode", ModeToJson(mode)}});
	return true;
}


BRect
Workspaces::ScreenFrame()
{
	std::lock_guard<std::mutex> lock(fLock);
	const display_mode& mode = fModes[fCurrent];
	// BRect edges are inclusive: a virtual size of 1024 by 768 gives right 1023 and bottom 767.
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
	// Held over the whole loop so that the modes all belong to one moment.
	std::lock_guard<std::mutex> lock(fLock);
	std::vector<WorkspaceInfo> result;
	for (uint32 workspace = 0; workspace < kCount; workspace++)
		result.push_back({fModes[workspace], fDefaults.Default(workspace)});
	return result;
}

}	// namespace BPrivate
