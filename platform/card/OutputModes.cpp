#include "OutputModes.h"

#include "ModeOrder.h"
#include "ProposalLimits.h"
#include "ReducedBlanking.h"
#include "TvStandardNames.h"
#include "TwoHeads.h"
#include "support/ModeArithmetic.h"
#include "support/ModeFlags.h"

#include <GraphicsDefs.h>

#include <algorithm>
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
	// Answering "none" here lets callers pass the secondary head without checking that there is
	// one.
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
		// With offers near 60 and 75 Hz, a 70 Hz timing finds the one near 75. A tie keeps the
		// mode listed first.
		if (!best || distance < bestDistance) {
			best = mode;
			bestDistance = distance;
		}
	}
	return best;
}


display_mode
ModeOf(const OutputScreen& screen, const OutputMode& mode)
{
	display_mode result = {};
	result.timing = TimingOfMode(mode);
	result.space = ColorSpaceOfDepth(screen.depth);
	result.virtual_width = uint16(mode.width);
	result.virtual_height = uint16(mode.height);
	return result;
}


// The head that drives the TV: the primary when it is a TV connector, else the second
// head; none without either.
const OutputHead*
TvHead(const OutputHeads& heads)
{
	if (heads.primary->tv)
		return heads.primary;
	if (heads.secondary != nullptr && heads.secondary->tv)
		return heads.secondary;
	return nullptr;
}


bool
HasTv(const OutputScreen& screen)
{
	return std::any_of(screen.heads.begin(), screen.heads.end(),
		[](const OutputHead& head) { return head.tv; });
}


// A TV on the second head needs that head to show the mode's size, and a driver that lists
// its standards must list the one asked for; one that lists none is taken to pick the
// standard itself. A screen without a TV says no TV is on its primary head.
status_t
SettleTv(const OutputScreen& screen, const OutputHeads& heads, display_mode* mode,
	std::string* reason)
{
	mode->flags &= ~kTvSupported;
	if (!HasTv(screen))
		mode->flags &= ~kTvOnPrimary;
	uint32 standard = mode->flags & kTvStandardMask;
	if (standard == 0)
		return B_OK;
	if (standard == kTvStandardMask)
		return RefuseWith(reason, "both TV standards are asked at once");
	const OutputHead* tv = TvHead(heads);
	if (tv == nullptr)
		return RefuseWith(reason, screen.what + " has no TV output");
	bool onPrimary = tv == heads.primary;
	if (!onPrimary && !Nearest(screen, heads.secondary, mode->timing))
		return RefuseWith(reason, "the TV output has no mode of " + TimingSize(mode->timing));
	if (!tv->tvStandards.empty() && !TvStandardName(tv->tvStandards, standard)) {
		return RefuseWith(reason, tv->name + " offers no "
			+ std::string(standard == kTvStandardPal ? "PAL" : "NTSC") + " standard");
	}
	if (onPrimary)
		mode->flags |= kTvOnPrimary;
	else
		mode->flags &= ~kTvOnPrimary;
	mode->flags |= kTvSupported;
	return B_OK;
}


status_t
Judge(const OutputScreen& screen, display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason)
{
	OutputHeads heads = ChooseOutputHeads(screen);
	if (heads.primary == nullptr)
		return RefuseWith(reason, screen.what + " reports no output");
	if (target->space != ColorSpaceOfDepth(screen.depth)) {
		return RefuseWith(reason, screen.what + "'s depth is fixed at "
			+ std::to_string(screen.depth) + " bits");
	}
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
	std::string tooLarge = screen.what + " cannot be that large";
	if (SettleDesktop(target, low, high, uint32(screen.maxWidth), uint32(screen.maxHeight),
			tooLarge.c_str(), reason) != B_OK)
		return B_ERROR;
	return SettleTv(screen, heads, target, reason);
}


// A head that is off keeps scale 1 when it comes on; one that is on keeps its own.
double
ScaleOf(const OutputScreen& screen, const OutputHead& head)
{
	const OutputHeadState* state = FindHeadState(screen.layout, head.name);
	return state != nullptr && state->enabled && state->scale > 0 ? state->scale : 1.0;
}


// Lights the head with the mode at its new place; what else its state holds (its TV
// standard) stays.
void
Light(OutputHeadState* state, const OutputMode& mode, int32 x, double scale)
{
	state->enabled = true;
	state->mode = mode;
	state->mode.preferred = false;
	state->x = x;
	state->y = 0;
	state->transform = 0;
	state->scale = scale;
}


// The head's place in the layout, added when the compositor reported no state for it.
OutputHeadState*
StateOf(OutputLayout* layout, const std::string& name)
{
	// Adding a head can move the others in memory, so a pointer from an earlier call must not be
	// used after this one.
	if (FindHeadState(*layout, name) == nullptr) {
		layout->heads.emplace_back();
		layout->heads.back().name = name;
	}
	return FindHeadState(layout, name);
}


// A lit TV head whose standard is PAL or NTSC shows the mode with that standard.
void
ReadTv(const OutputScreen& screen, const OutputHeads& heads, display_mode* mode)
{
	const OutputHead* tv = TvHead(heads);
	const OutputHeadState* state = tv != nullptr ? FindHeadState(screen.layout, tv->name)
		: nullptr;
	uint32 standard = state != nullptr && state->enabled
		? TvStandardOfName(tv->tvStandards, state->tvStandard) : 0;
	if (standard == 0)
		return;
	mode->flags |= standard;
	if (SettleTv(screen, heads, mode, nullptr) != B_OK)
		mode->flags &= ~(kTvStandardMask | kTvSupported | kTvOnPrimary);
}


struct HeadsBox {
	int32 right = 0;
	int32 bottom = 0;
};


// The right and bottom edges of the card's heads that are on; nothing when neither is.
std::optional<HeadsBox>
BoxOf(const OutputLayout& layout, const OutputHeads& heads)
{
	std::optional<HeadsBox> box;
	for (const OutputHead* head : {heads.primary, heads.secondary}) {
		const OutputHeadState* state = head != nullptr ? FindHeadState(layout, head->name)
			: nullptr;
		if (state == nullptr || !state->enabled)
			continue;
		HeadsBox edges{state->x + LogicalWidth(*state), state->y + LogicalHeight(*state)};
		box = box ? HeadsBox{std::max(box->right, edges.right),
			std::max(box->bottom, edges.bottom)} : edges;
	}
	return box;
}


bool
IsHead(const OutputHeads& heads, const std::string& name)
{
	return (heads.primary != nullptr && heads.primary->name == name)
		|| (heads.secondary != nullptr && heads.secondary->name == name);
}


// Keeps a lit head that is not one of the two where it is, unless even the largest screen
// cannot hold it there: then it moves just far enough to lie inside, or is turned off when
// it is larger than that screen. Returns what was done to it, or nothing.
std::string
FitOther(const OutputScreen& screen, OutputHeadState* state)
{
	int32 w = LogicalWidth(*state);
	int32 h = LogicalHeight(*state);
	if (state->x >= 0 && state->y >= 0 && state->x + w <= screen.maxWidth
		&& state->y + h <= screen.maxHeight)
		return "";
	if (w > screen.maxWidth || h > screen.maxHeight) {
		state->enabled = false;
		return state->name + " turned off";
	}
	state->x = std::clamp<int32>(state->x, 0, screen.maxWidth - w);
	state->y = std::clamp<int32>(state->y, 0, screen.maxHeight - h);
	return state->name + " moved to " + std::to_string(state->x) + "+"
		+ std::to_string(state->y);
}


// A screen of its own size is made as large as the heads' desktop and every other lit head.
std::string
SizeScreen(const OutputScreen& screen, const OutputHeads& heads, const display_mode& settled,
	OutputLayout* layout)
{
	layout->width = settled.virtual_width;
	layout->height = settled.virtual_height;
	std::string fitted;
	for (OutputHeadState& state : layout->heads) {
		if (!state.enabled || IsHead(heads, state.name))
			continue;
		std::string done = FitOther(screen, &state);
		fitted += done.empty() ? "" : (fitted.empty() ? "" : ", ") + done;
		if (state.enabled) {
			layout->width = std::max(layout->width, state.x + LogicalWidth(state));
			layout->height = std::max(layout->height, state.y + LogicalHeight(state));
		}
	}
	return fitted.empty() ? "" : screen.what + " can be no larger than "
		+ std::to_string(screen.maxWidth) + "x" + std::to_string(screen.maxHeight)
		+ ", too small to hold every other output where it was: " + fitted;
}


std::optional<uint32>
HeadModeShown(const OutputHeadState& primary, const OutputHeadState* secondary)
{
	if (primary.transform != 0)
		return std::nullopt;
	if (secondary == nullptr || !secondary->enabled)
		return kHeadModeSingle;
	// The heads of a two-head mode share one size and one scale. Their refreshes may differ and
	// are not compared.
	if (secondary->mode.width != primary.mode.width
		|| secondary->mode.height != primary.mode.height || secondary->transform != 0
		|| secondary->scale != primary.scale)
		return std::nullopt;
	uint32 headMode = HeadArrangement(primary.x, primary.y, secondary->x, secondary->y,
		LogicalWidth(primary));
	// Both heads are on here, so "single" can only mean places that no two-head mode describes.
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
	if (!heads.primary->drivable) {
		heads.primary = nullptr;
		return heads;
	}
	for (const OutputHead& head : screen.heads) {
		if (&head != heads.primary && head.drivable) {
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
	// The shown size goes first with its own refresh and keeps its common twin out: a head showing
	// 1920x1080 at 75 Hz is not offered 1920x1080 at 60 Hz as well.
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


uint32
ColorSpaceOfDepth(uint8 depth)
{
	switch (depth) {
		case 24:
		case 30:
		case 32:
			return B_RGB32;
		case 16:
			return B_RGB16;
		case 15:
			return B_RGB15;
		case 8:
			return B_CMAP8;
		default:
			return 0;
	}
}


display_timing
TimingOfMode(const OutputMode& mode)
{
	if (mode.timing.pixel_clock != 0)
		return mode.timing;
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
			listed.push_back({ModeOf(screen, offered), offered.preferred});
	}
	modes = OrderModes(listed);
	for (display_mode& mode : modes) {
		if (Nearest(screen, heads.secondary, mode.timing))
			mode.flags |= kSecondHeadAvailable;
	}
	AddSpanningModes(&modes, uint32(screen.maxWidth));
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
	display_mode mode = ModeOf(screen, primary->mode);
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
	ReadTv(screen, heads, &mode);
	return mode;
}


status_t
ProposeOutputMode(const OutputScreen& screen, display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason)
{
	// Judge may already have changed the timing and flags by the time it refuses.
	if (Judge(screen, target, low, high, reason) == B_OK)
		return B_OK;
	return RefuseProposal(target);
}


status_t
OutputLayoutForMode(const OutputScreen& screen, const display_mode& mode, OutputLayout* layout,
	std::string* reason, std::string* moved)
{
	display_mode settled = mode;
	if (ProposeOutputMode(screen, &settled, &mode, &mode, reason) != B_OK
		|| CheckHeadModeKept(mode, settled, reason) != B_OK)
		return B_ERROR;
	OutputHeads heads = ChooseOutputHeads(screen);
	OutputLayout result = screen.layout;
	uint32 headMode = mode.flags & kHeadModeMask;
	double scale = ScaleOf(screen, *heads.primary);
	OutputHeadState* primary = StateOf(&result, heads.primary->name);
	Light(primary, *Nearest(screen, heads.primary, mode.timing), 0, scale);
	HeadPlaces places = PlaceHeads(headMode, LogicalWidth(*primary));
	primary->x = places.primaryX;
	// A TV on the second head in single head mode shows the desktop alone.
	bool tvAlone = headMode == kHeadModeSingle && (settled.flags & kTvSupported) != 0
		&& (settled.flags & kTvOnPrimary) == 0;
	primary->enabled = !tvAlone;
	if (heads.secondary != nullptr) {
		OutputHeadState* secondary = StateOf(&result, heads.secondary->name);
		if (places.secondaryLit || tvAlone) {
			Light(secondary, *Nearest(screen, heads.secondary, mode.timing),
				tvAlone ? 0 : places.secondaryX, scale);
		} else
			secondary->enabled = false;
	}
	const OutputHead* tv = TvHead(heads);
	std::optional<std::string> standard = tv != nullptr
		? TvStandardName(tv->tvStandards, mode.flags & kTvStandardMask) : std::nullopt;
	if (standard)
		StateOf(&result, tv->name)->tvStandard = *standard;
	std::string fitted = result.width > 0 ? SizeScreen(screen, heads, settled, &result) : "";
	if (moved != nullptr)
		*moved = fitted;
	*layout = std::move(result);
	return B_OK;
}



status_t
OutputLayoutBesideHeads(const OutputScreen& screen, const display_mode& mode,
	OutputLayout* layout, std::string* reason, std::string* moved)
{
	moved->clear();
	OutputLayout result;
	if (OutputLayoutForMode(screen, mode, &result, reason) != B_OK)
		return B_ERROR;
	OutputHeads heads = ChooseOutputHeads(screen);
	std::optional<HeadsBox> before = BoxOf(screen.layout, heads);
	std::optional<HeadsBox> after = BoxOf(result, heads);
	for (OutputHeadState& state : result.heads) {
		if (!before || !after || result.width > 0 || !state.enabled
			|| IsHead(heads, state.name))
			continue;
		int32 x = state.x;
		int32 y = state.y;
		if (state.x >= before->right)
			state.x += after->right - before->right;
		else if (state.y >= before->bottom)
			state.y += after->bottom - before->bottom;
		if (state.x != x || state.y != y) {
			*moved += (moved->empty() ? "" : ", ") + state.name + " moved to "
				+ std::to_string(state.x) + "," + std::to_string(state.y);
		}
	}
	*layout = std::move(result);
	return B_OK;
}

}	// namespace BPrivate
