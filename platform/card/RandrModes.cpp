#include "RandrModes.h"

#include "CardRules.h"
#include "ProposalLimits.h"
#include "TwoHeads.h"
#include "ModeOrder.h"
#include "ReducedBlanking.h"
#include "support/ModeArithmetic.h"
#include "support/ModeFlags.h"

#include <GraphicsDefs.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace BPrivate {

namespace {

bool
SameSize(const xcb_randr_mode_info_t& info, const display_timing& timing)
{
	return info.width == timing.h_display && info.height == timing.v_display;
}


// The output's mode of the timing's size nearest in refresh to it, within the limits.
const xcb_randr_mode_info_t*
Nearest(const RandrScreen& screen, const RandrOutput& output, const display_timing& timing,
	const display_mode* low = nullptr, const display_mode* high = nullptr)
{
	double refresh = RefreshRate(timing);
	const xcb_randr_mode_info_t* best = nullptr;
	double bestDistance = 0;
	for (xcb_randr_mode_t id : output.modes) {
		const xcb_randr_mode_info_t* info = FindModeInfo(screen, id);
		if (info == nullptr || (info->mode_flags & XCB_RANDR_MODE_FLAG_DOUBLE_SCAN) != 0
			|| !SameSize(*info, timing))
			continue;
		display_mode candidate = ModeFromInfo(*info, 0);
		if (!TimingWithinLimits(candidate.timing, low, high))
			continue;
		double distance = std::fabs(RefreshRate(candidate.timing) - refresh);
		if (best == nullptr || distance < bestDistance) {
			best = info;
			bestDistance = distance;
		}
	}
	return best;
}


bool
SecondHeadShows(const RandrScreen& screen, const RandrHeads& heads,
	const display_timing& timing)
{
	return heads.secondary && Nearest(screen, *heads.secondary->output, timing) != nullptr;
}


// The output that drives the TV: the primary's when it is a TV connector, else the second
// head's; none without either.
const RandrOutput*
TvOutput(const RandrHeads& heads)
{
	if (heads.primary->output->tv)
		return heads.primary->output;
	if (heads.secondary && heads.secondary->output->tv)
		return heads.secondary->output;
	return nullptr;
}


// A TV on the second head needs that head to show the mode's size, and a driver that lists
// its standards must list the one asked for; one without a standard property is taken to
// pick the standard itself.
status_t
SettleTv(const RandrScreen& screen, const RandrHeads& heads, display_mode* mode,
	std::string* reason)
{
	mode->flags &= ~kTvSupported;
	uint32 standard = mode->flags & kTvStandardMask;
	if (standard == 0)
		return B_OK;
	if (standard == kTvStandardMask)
		return RefuseWith(reason, "both TV standards are asked at once");
	const RandrOutput* tv = TvOutput(heads);
	if (tv == nullptr)
		return RefuseWith(reason, "no output of the X screen declares a TV connector");
	bool onPrimary = tv == heads.primary->output;
	if (!onPrimary && !SecondHeadShows(screen, heads, mode->timing))
		return RefuseWith(reason, "the TV output has no mode of " + TimingSize(mode->timing));
	if (tv->tvStandard.property != 0 && !TvStandardValue(tv->tvStandard, standard)) {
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
Judge(const RandrScreen& screen, display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason)
{
	RandrHeads heads = ChooseHeads(screen);
	if (!heads.primary)
		return RefuseWith(reason, "no output of the X screen is connected");
	uint32 space = ColorSpaceOfDepth(screen.depth);
	if (target->space != space) {
		return RefuseWith(reason, "the X screen's depth is fixed at "
			+ std::to_string(screen.depth) + " bits");
	}
	const xcb_randr_mode_info_t* info
		= Nearest(screen, *heads.primary->output, target->timing, low, high);
	if (info == nullptr) {
		return RefuseWith(reason, heads.primary->output->name + " has no mode of "
			+ TimingSize(target->timing) + " within the limits");
	}
	target->timing = ModeFromInfo(*info, space).timing;
	if (SecondHeadShows(screen, heads, target->timing))
		target->flags |= kSecondHeadAvailable;
	else
		target->flags &= ~(kSecondHeadAvailable | kHeadModeMask);
	if (SettleDesktop(target, low, high, screen.maxWidth, screen.maxHeight,
			"the X screen cannot be that large", reason) != B_OK)
		return B_ERROR;
	return SettleTv(screen, heads, target, reason);
}


RandrCrtc
Lit(const RandrHead& head, const xcb_randr_mode_info_t& info, uint16 x)
{
	RandrCrtc crtc;
	crtc.crtc = head.crtc;
	crtc.x = int16(x);
	crtc.mode = info.id;
	crtc.outputs = {head.output->id};
	return crtc;
}


void
Place(RandrLayout* layout, const RandrCrtc& lit)
{
	for (RandrCrtc& crtc : layout->crtcs) {
		if (crtc.crtc == lit.crtc)
			crtc = lit;
	}
}


const RandrCrtc*
CrtcShowing(const RandrScreen& screen, const RandrOutput& output)
{
	for (const RandrCrtc& crtc : screen.layout.crtcs) {
		for (xcb_randr_output_t shown : crtc.outputs) {
			if (crtc.mode != 0 && shown == output.id)
				return &crtc;
		}
	}
	return nullptr;
}


// The head mode the two heads show, or nothing for an arrangement the card does not make.
// Outputs other than the heads do not count: a set leaves them as they are.
std::optional<uint32>
HeadMode(const RandrScreen& screen, const RandrCrtc& primary, const RandrCrtc* secondary,
	const xcb_randr_mode_info_t& info)
{
	if (primary.rotation != XCB_RANDR_ROTATION_ROTATE_0)
		return std::nullopt;
	if (secondary == nullptr)
		return kHeadModeSingle;
	if (secondary == &primary)
		return kHeadModeClone;
	const xcb_randr_mode_info_t* other = FindModeInfo(screen, secondary->mode);
	if (other == nullptr || other->width != info.width || other->height != info.height
		|| secondary->rotation != XCB_RANDR_ROTATION_ROTATE_0)
		return std::nullopt;
	uint32 headMode = HeadArrangement(primary.x, primary.y, secondary->x, secondary->y,
		info.width);
	return headMode == kHeadModeSingle ? std::nullopt : std::optional<uint32>(headMode);
}


bool
ShowsHead(const RandrCrtc& crtc, const RandrHeads& heads)
{
	for (xcb_randr_output_t output : crtc.outputs) {
		if (output == heads.primary->output->id
			|| (heads.secondary && output == heads.secondary->output->id))
			return true;
	}
	return crtc.crtc == heads.primary->crtc
		|| (heads.secondary && crtc.crtc == heads.secondary->crtc);
}


std::string
OutputNames(const RandrScreen& screen, const RandrCrtc& crtc)
{
	std::string names;
	for (xcb_randr_output_t id : crtc.outputs) {
		std::string name = "output " + std::to_string(id);
		for (const RandrOutput& output : screen.outputs) {
			if (output.id == id)
				name = output.name;
		}
		names += (names.empty() ? "" : "+") + name;
	}
	return names;
}


struct Covered {
	int32 width = 0;
	int32 height = 0;
};


// What a lit CRTC covers of the screen, its mode turned by its rotation; nothing for a mode
// the probe does not know.
std::optional<Covered>
CoveredBy(const RandrScreen& screen, const RandrCrtc& crtc)
{
	const xcb_randr_mode_info_t* info = FindModeInfo(screen, crtc.mode);
	if (info == nullptr)
		return std::nullopt;
	bool turned = (crtc.rotation & (XCB_RANDR_ROTATION_ROTATE_90
		| XCB_RANDR_ROTATION_ROTATE_270)) != 0;
	return Covered{turned ? info->height : info->width, turned ? info->width : info->height};
}


// Makes the screen as large as the heads' desktop and every other lit output.
void
GrowToHoldOthers(const RandrScreen& screen, const RandrHeads& heads, RandrLayout* layout)
{
	int32 width = layout->width;
	int32 height = layout->height;
	for (const RandrCrtc& crtc : layout->crtcs) {
		std::optional<Covered> covered = crtc.mode != 0 && !ShowsHead(crtc, heads)
			? CoveredBy(screen, crtc) : std::nullopt;
		if (covered) {
			width = std::max(width, crtc.x + covered->width);
			height = std::max(height, crtc.y + covered->height);
		}
	}
	layout->width = uint16(width);
	layout->height = uint16(height);
}


// Keeps a CRTC that shows no head where it is, unless a screen of this size cannot hold it
// there: then it moves just far enough to lie inside, or is turned off when it is larger
// than the screen. Returns what was done to it, or nothing.
std::string
FitOther(const RandrScreen& screen, RandrCrtc* crtc, uint16 width, uint16 height)
{
	std::optional<Covered> covered = CoveredBy(screen, *crtc);
	if (!covered)
		return "";
	int32 w = covered->width;
	int32 h = covered->height;
	if (crtc->x >= 0 && crtc->y >= 0 && crtc->x + w <= width && crtc->y + h <= height)
		return "";
	std::string names = OutputNames(screen, *crtc);
	if (w > width || h > height) {
		RandrCrtc off;
		off.crtc = crtc->crtc;
		*crtc = off;
		return names + " turned off";
	}
	crtc->x = int16(std::clamp<int32>(crtc->x, 0, width - w));
	crtc->y = int16(std::clamp<int32>(crtc->y, 0, height - h));
	return names + " moved to " + std::to_string(crtc->x) + "+" + std::to_string(crtc->y);
}


// The layout's standard of the TV output; null when it has none.
template<typename Layout>
auto*
TvStandardOf(Layout& layout, const RandrOutput& tv)
{
	decltype(&layout.tvStandards.front()) found = nullptr;
	for (auto& standard : layout.tvStandards) {
		if (standard.output == tv.id && standard.property == tv.tvStandard.property)
			found = &standard;
	}
	return found;
}


// A lit TV output whose standard is PAL or NTSC shows the mode with that standard.
void
ReadTv(const RandrScreen& screen, const RandrHeads& heads, display_mode* mode)
{
	const RandrOutput* tv = TvOutput(heads);
	const RandrTvSetting* current = tv != nullptr ? TvStandardOf(screen.layout, *tv) : nullptr;
	uint32 standard = current != nullptr ? CurrentTvStandard(tv->tvStandard, current->value)
		: 0;
	if (standard == 0 || CrtcShowing(screen, *tv) == nullptr)
		return;
	mode->flags |= standard;
	if (SettleTv(screen, heads, mode, nullptr) != B_OK)
		mode->flags &= ~(kTvStandardMask | kTvSupported | kTvOnPrimary);
}

}	// namespace


// A mode listed without a clock or totals takes the standard 60 Hz timing of its size, so
// that its refresh is a number and the set finds it again by that number.
display_mode
ModeFromInfo(const xcb_randr_mode_info_t& info, uint32 space)
{
	display_mode mode = {};
	mode.space = space;
	mode.virtual_width = info.width;
	mode.virtual_height = info.height;
	if (info.dot_clock == 0 || info.htotal == 0 || info.vtotal == 0) {
		mode.timing = ReducedBlankingTiming(info.width, info.height);
		return mode;
	}
	display_timing& timing = mode.timing;
	// Hertz to kilohertz, rounded to the nearest: 25174800 gives 25175. The sum is made in 64 bits
	// so that adding 500 cannot overflow.
	timing.pixel_clock = uint32((uint64(info.dot_clock) + 500) / 1000);
	timing.h_display = info.width;
	timing.h_sync_start = info.hsync_start;
	timing.h_sync_end = info.hsync_end;
	timing.h_total = info.htotal;
	timing.v_display = info.height;
	timing.v_sync_start = info.vsync_start;
	timing.v_sync_end = info.vsync_end;
	timing.v_total = info.vtotal;
	if ((info.mode_flags & XCB_RANDR_MODE_FLAG_HSYNC_POSITIVE) != 0)
		timing.flags |= B_POSITIVE_HSYNC;
	if ((info.mode_flags & XCB_RANDR_MODE_FLAG_VSYNC_POSITIVE) != 0)
		timing.flags |= B_POSITIVE_VSYNC;
	if ((info.mode_flags & XCB_RANDR_MODE_FLAG_INTERLACE) != 0)
		timing.flags |= B_TIMING_INTERLACED;
	return mode;
}


std::vector<display_mode>
RandrModeList(const RandrScreen& screen)
{
	RandrHeads heads = ChooseHeads(screen);
	if (!heads.primary)
		return {};
	const RandrOutput& output = *heads.primary->output;
	uint32 space = ColorSpaceOfDepth(screen.depth);
	std::vector<ModeOffer> listed;
	for (size_t i = 0; i < output.modes.size(); i++) {
		const xcb_randr_mode_info_t* info = FindModeInfo(screen, output.modes[i]);
		if (info == nullptr || (info->mode_flags & XCB_RANDR_MODE_FLAG_DOUBLE_SCAN) != 0)
			continue;
		display_mode mode = ModeFromInfo(*info, space);
		if (SecondHeadShows(screen, heads, mode.timing))
			mode.flags |= kSecondHeadAvailable;
		listed.push_back({mode, i < output.preferred});
	}
	std::vector<display_mode> modes = OrderModes(listed);
	AddSpanningModes(&modes, screen.maxWidth);
	return modes;
}


display_mode
RandrCurrentMode(const RandrScreen& screen, std::string* oddity)
{
	oddity->clear();
	RandrHeads heads = ChooseHeads(screen);
	std::vector<display_mode> modes = RandrModeList(screen);
	const RandrCrtc* primary = heads.primary
		? CrtcShowing(screen, *heads.primary->output) : nullptr;
	const xcb_randr_mode_info_t* info
		= primary != nullptr ? FindModeInfo(screen, primary->mode) : nullptr;
	if (info == nullptr) {
		*oddity = "the primary output is off";
		return modes.empty() ? display_mode{} : modes.front();
	}
	const RandrCrtc* secondary = heads.secondary
		? CrtcShowing(screen, *heads.secondary->output) : nullptr;
	display_mode mode = ModeFromInfo(*info, ColorSpaceOfDepth(screen.depth));
	std::optional<uint32> headMode = HeadMode(screen, *primary, secondary, *info);
	if (!headMode)
		*oddity = "the outputs are arranged in a way other than one head, clone, dual or switch";
	mode.flags = headMode.value_or(kHeadModeSingle);
	if (SecondHeadShows(screen, heads, mode.timing))
		mode.flags |= kSecondHeadAvailable;
	if (SpansHeads(mode.flags))
		mode.virtual_width = uint16(2 * uint32(mode.timing.h_display));
	ReadTv(screen, heads, &mode);
	return mode;
}


status_t
ProposeRandrMode(const RandrScreen& screen, display_mode* target, const display_mode* low,
	const display_mode* high, std::string* reason)
{
	if (Judge(screen, target, low, high, reason) == B_OK)
		return B_OK;
	return RefuseProposal(target);
}


status_t
RandrLayoutForMode(const RandrScreen& screen, const display_mode& mode, RandrLayout* layout,
	std::string* reason, std::string* moved)
{
	display_mode settled = mode;
	if (ProposeRandrMode(screen, &settled, &mode, &mode, reason) != B_OK
		|| CheckHeadModeKept(mode, settled, reason) != B_OK)
		return B_ERROR;
	uint32 headMode = mode.flags & kHeadModeMask;
	RandrHeads heads = ChooseHeads(screen);
	RandrLayout result = screen.layout;
	for (RandrCrtc& crtc : result.crtcs) {
		if (crtc.mode != 0 && ShowsHead(crtc, heads)) {
			RandrCrtc off;
			off.crtc = crtc.crtc;
			crtc = off;
		}
	}
	result.width = settled.virtual_width;
	result.height = settled.virtual_height;
	const xcb_randr_mode_info_t* primary
		= Nearest(screen, *heads.primary->output, mode.timing);
	HeadPlaces places = PlaceHeads(headMode, mode.timing.h_display);
	// A TV on the second head in single head mode shows the desktop alone.
	bool tvAlone = headMode == kHeadModeSingle && (settled.flags & kTvSupported) != 0
		&& (settled.flags & kTvOnPrimary) == 0;
	if (!tvAlone)
		Place(&result, Lit(*heads.primary, *primary, uint16(places.primaryX)));
	if (places.secondaryLit || tvAlone) {
		const xcb_randr_mode_info_t* secondary
			= Nearest(screen, *heads.secondary->output, mode.timing);
		Place(&result, Lit(*heads.secondary, *secondary, uint16(places.secondaryX)));
	}
	std::string fitted;
	for (RandrCrtc& crtc : result.crtcs) {
		std::string done = crtc.mode != 0 && !ShowsHead(crtc, heads)
			? FitOther(screen, &crtc, screen.maxWidth, screen.maxHeight) : "";
		fitted += done.empty() ? "" : (fitted.empty() ? "" : ", ") + done;
	}
	GrowToHoldOthers(screen, heads, &result);
	uint32 standard = mode.flags & kTvStandardMask;
	const RandrOutput* tv = TvOutput(heads);
	RandrTvSetting* setting = tv != nullptr ? TvStandardOf(result, *tv) : nullptr;
	std::optional<xcb_atom_t> value = setting != nullptr && standard != 0
		? TvStandardValue(tv->tvStandard, standard) : std::nullopt;
	if (value)
		setting->value = *value;
	if (moved != nullptr) {
		*moved = fitted.empty() ? "" : "the X screen can be no larger than "
			+ std::to_string(screen.maxWidth) + "x" + std::to_string(screen.maxHeight)
			+ ", too small to hold every other output where it was: " + fitted;
	}
	*layout = std::move(result);
	return B_OK;
}


}	// namespace BPrivate
