#include "OutputModes.h"

#include "support/ModeFlags.h"
#include "ModeOrder.h"
#include "ProposalLimits.h"
#include "ReducedBlanking.h"
#include "TwoHeads.h"
#include "support/ModeArithmetic.h"

#include <GraphicsDefs.h>

#include <cmath>
#include <optional>

namespace BPrivate {

namespace {

// The sizes a head that takes any size is offered, besides the one it shows.
constexpr struct {
	int32 width;
	int32 height;
} kCommonSizes[] = {
	{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1366, 768},
	{1600, 900}, {1920, 1080}, {2560, 1440},
};


bool
SameSize(const OutputMode& mode, const display_timing& timing)
{
	return uint32(mode.width) == timing.h_display && uint32(mode.height) == timing.v_display;
}


const OutputHead*
FindHead(const OutputScreen& screen, const std::string& name)
{
	for (const OutputHead& head : screen.heads) {
		if (head.name == name)
			return &head;
	}
	return nullptr;
}


// The head's offered mode of the timing's size nearest in refresh to it, within the limits.
std::optional<OutputMode>
Nearest(const OutputScreen& screen, const OutputHead* head, const display_timing& timing,
	const display_mode* low = nullptr, const display_mode* high = nullptr)
{
	if (head == nullptr)
		return std::nullopt;
	double refresh = RefreshRate(timing);
	std::optional<OutputMode> best;
	double bestDistance = 0;
	for (const OutputMode& mode : OfferedModes(screen, *head)) {
		display_timing candidate = TimingOfMode(mode);
		if (!SameSize(mode, timing) || !TimingWithinLimits(candidate, low, high))
			continue;
		double distance = std::fabs(RefreshRate(candidate) - refresh);
		if (!best || distance < bestDistance) {
			best = mode;
			bestDistance = distance;
		}
	}
	return best;
}


display_mode
ModeOf(const OutputMode& mode)
{
	display_mode result = {};
	result.timing = TimingOfMode(mode);
	result.space = B_RGB32;
	result.virtual_width = uint16(mode.width);
	result.virtual_height = uint16(mode.height);
	return result;
}


status_t
Judge(const OutputScreen& screen, display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason)
{
	OutputHeads heads = ChooseOutputHeads(screen);
	if (heads.primary == nullptr)
		return RefuseWith(reason, "the compositor reports no output");
	if (target->space != B_RGB32)
		return RefuseWith(reason, "the compositor's depth is fixed at 32 bits");
	std::optional<OutputMode> mode = Nearest(screen, heads.primary, target->timing, low, high);
	if (!mode) {
		return RefuseWith(reason, heads.primary->name + " has no mode of "
			+ TimingSize(target->timing) + " within the limits");
	}
	target->timing = TimingOfMode(*mode);
	if (Nearest(screen, heads.secondary, target->timing))
		target->flags |= kSecondHeadAvailable;
	else
		target->flags &= ~(kSecondHeadAvailable | kHeadModeMask);
	if (SettleDesktop(target, low, high, 0xffff, 0xffff, "the desktop would be too wide",
			reason) != B_OK)
		return B_ERROR;
	target->flags &= ~(kTvSupported | kTvOnPrimary);
	if ((target->flags & kTvStandardMask) != 0)
		return RefuseWith(reason, "the compositor has no TV output");
	return B_OK;
}


// A head that is off keeps scale 1 when it comes on; one that is on keeps its own.
double
ScaleOf(const OutputScreen& screen, const OutputHead& head)
{
	const OutputHeadState* state = FindHeadState(screen.layout, head.name);
	return state != nullptr && state->enabled && state->scale > 0 ? state->scale : 1.0;
}


OutputHeadState
Lit(const OutputHead& head, const OutputMode& mode, int32 x, double scale)
{
	OutputHeadState state;
	state.name = head.name;
	state.enabled = true;
	state.mode = OutputMode{mode.width, mode.height, mode.refresh, false};
	state.x = x;
	state.scale = scale;
	return state;
}


// The head's place in the layout, added when the compositor reported no state for it.
OutputHeadState*
StateOf(OutputLayout* layout, const std::string& name)
{
	if (FindHeadState(*layout, name) == nullptr) {
		layout->heads.emplace_back();
		layout->heads.back().name = name;
	}
	return FindHeadState(layout, name);
}


std::optional<uint32>
HeadModeShown(const OutputHeadState& primary, const OutputHeadState* secondary)
{
	if (primary.transform != 0)
		return std::nullopt;
	if (secondary == nullptr || !secondary->enabled)
		return kHeadModeSingle;
	if (secondary->mode.width != primary.mode.width
		|| secondary->mode.height != primary.mode.height || secondary->transform != 0
		|| secondary->scale != primary.scale)
		return std::nullopt;
	uint32 headMode = HeadArrangement(primary.x, primary.y, secondary->x, secondary->y,
		LogicalWidth(primary));
	return headMode == kHeadModeSingle ? std::nullopt : std::optional<uint32>(headMode);
}

}	// namespace


OutputHeads
ChooseOutputHeads(const OutputScreen& screen)
{
	OutputHeads heads;
	if (screen.heads.empty())
		return heads;
	heads.primary = FindHead(screen, screen.layout.primary);
	if (heads.primary == nullptr)
		heads.primary = &screen.heads.front();
	for (const OutputHead& head : screen.heads) {
		if (&head != heads.primary) {
			heads.secondary = &head;
			break;
		}
	}
	return heads;
}


std::vector<OutputMode>
OfferedModes(const OutputScreen& screen, const OutputHead& head)
{
	if (!head.customModes)
		return head.modes;
	std::vector<OutputMode> modes;
	const OutputHeadState* state = FindHeadState(screen.layout, head.name);
	if (state != nullptr && state->enabled && state->mode.width > 0 && state->mode.height > 0)
		modes.push_back(state->mode);
	for (const auto& size : kCommonSizes) {
		OutputMode mode{size.width, size.height, kStandardRefreshMilliHz, false};
		bool listed = false;
		for (const OutputMode& other : modes)
			listed = listed || (other.width == mode.width && other.height == mode.height);
		if (!listed)
			modes.push_back(mode);
	}
	return modes;
}


display_timing
TimingOfMode(const OutputMode& mode)
{
	return ReducedBlankingTiming(uint16(mode.width), uint16(mode.height), mode.refresh);
}


std::vector<display_mode>
OutputModeList(const OutputScreen& screen)
{
	std::vector<display_mode> modes;
	OutputHeads heads = ChooseOutputHeads(screen);
	if (heads.primary == nullptr)
		return modes;
	std::vector<ModeOffer> listed;
	for (const OutputMode& offered : OfferedModes(screen, *heads.primary)) {
		if (offered.width > 0 && offered.height > 0)
			listed.push_back({ModeOf(offered), offered.preferred});
	}
	modes = OrderModes(listed);
	for (display_mode& mode : modes) {
		if (Nearest(screen, heads.secondary, mode.timing))
			mode.flags |= kSecondHeadAvailable;
	}
	AddSpanningModes(&modes, 0xffff);
	return modes;
}


display_mode
OutputCurrentMode(const OutputScreen& screen, std::string* oddity)
{
	oddity->clear();
	OutputHeads heads = ChooseOutputHeads(screen);
	std::vector<display_mode> modes = OutputModeList(screen);
	const OutputHeadState* primary = heads.primary != nullptr
		? FindHeadState(screen.layout, heads.primary->name) : nullptr;
	if (primary == nullptr || !primary->enabled || primary->mode.width <= 0) {
		*oddity = "the primary output is off";
		return modes.empty() ? display_mode{} : modes.front();
	}
	const OutputHeadState* secondary = heads.secondary != nullptr
		? FindHeadState(screen.layout, heads.secondary->name) : nullptr;
	display_mode mode = ModeOf(primary->mode);
	std::optional<uint32> headMode = HeadModeShown(*primary, secondary);
	if (!headMode) {
		*oddity = "the outputs are turned, scaled apart or arranged in a way other than one "
			"head, clone, dual or switch";
	}
	mode.flags = headMode.value_or(kHeadModeSingle);
	if (Nearest(screen, heads.secondary, mode.timing))
		mode.flags |= kSecondHeadAvailable;
	if (SpansHeads(mode.flags))
		mode.virtual_width = uint16(2 * uint32(mode.timing.h_display));
	return mode;
}


status_t
ProposeOutputMode(const OutputScreen& screen, display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason)
{
	if (Judge(screen, target, low, high, reason) == B_OK)
		return B_OK;
	return RefuseProposal(target);
}


status_t
OutputLayoutForMode(const OutputScreen& screen, const display_mode& mode, OutputLayout* layout,
	std::string* reason)
{
	display_mode settled = mode;
	if (ProposeOutputMode(screen, &settled, &mode, &mode, reason) != B_OK
		|| CheckHeadModeKept(mode, settled, reason) != B_OK)
		return B_ERROR;
	OutputHeads heads = ChooseOutputHeads(screen);
	OutputLayout result = screen.layout;
	double scale = ScaleOf(screen, *heads.primary);
	OutputHeadState primary = Lit(*heads.primary,
		*Nearest(screen, heads.primary, mode.timing), 0, scale);
	HeadPlaces places = PlaceHeads(mode.flags & kHeadModeMask, LogicalWidth(primary));
	primary.x = places.primaryX;
	*StateOf(&result, primary.name) = primary;
	if (heads.secondary != nullptr) {
		OutputHeadState* secondary = StateOf(&result, heads.secondary->name);
		if (!places.secondaryLit)
			secondary->enabled = false;
		else {
			*secondary = Lit(*heads.secondary, *Nearest(screen, heads.secondary, mode.timing),
				places.secondaryX, scale);
		}
	}
	*layout = std::move(result);
	return B_OK;
}

}	// namespace BPrivate
