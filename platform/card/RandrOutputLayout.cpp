#include "RandrOutputLayout.h"

#include "ReducedBlanking.h"
#include "support/ModeArithmetic.h"

#include <GraphicsDefs.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace BPrivate {

namespace {

constexpr uint16 kRotations = XCB_RANDR_ROTATION_ROTATE_0 | XCB_RANDR_ROTATION_ROTATE_90
	| XCB_RANDR_ROTATION_ROTATE_180 | XCB_RANDR_ROTATION_ROTATE_270;


// The core protocol's transform of a CRTC's rotation: quarter turns, plus 4 when flipped. A
// flip top to bottom is a flip left to right turned half round.
int32
TransformOf(uint16 rotation)
{
	int32 turns = 0;
	while (turns < 3 && (rotation & kRotations & (1 << turns)) == 0)
		turns++;
	bool flipX = (rotation & XCB_RANDR_ROTATION_REFLECT_X) != 0;
	bool flipY = (rotation & XCB_RANDR_ROTATION_REFLECT_Y) != 0;
	if (flipY)
		turns = (turns + 2) % 4;
	return turns + (flipX != flipY ? 4 : 0);
}


uint16
RotationOf(int32 transform)
{
	return uint16((1 << (transform % 4)) | (transform >= 4 ? XCB_RANDR_ROTATION_REFLECT_X : 0));
}


const RandrCrtc*
CrtcShowing(const RandrLayout& layout, xcb_randr_output_t output)
{
	for (const RandrCrtc& crtc : layout.crtcs) {
		if (crtc.mode != 0
			&& std::find(crtc.outputs.begin(), crtc.outputs.end(), output) != crtc.outputs.end())
			return &crtc;
	}
	return nullptr;
}


const RandrTvSetting*
TvSettingOf(const RandrLayout& layout, const RandrOutput& output)
{
	for (const RandrTvSetting& setting : layout.tvStandards) {
		if (setting.output == output.id && setting.property == output.tvStandard.property)
			return &setting;
	}
	return nullptr;
}


std::string
TvStandardNameOf(const RandrTvStandard& standard, xcb_atom_t value)
{
	for (size_t i = 0; i < standard.atoms.size() && i < standard.names.size(); i++) {
		if (standard.atoms[i] == value)
			return standard.names[i];
	}
	return "";
}


OutputHead
HeadOf(const RandrScreen& screen, const RandrOutput& output, const RandrHeads& heads)
{
	OutputHead head;
	head.name = output.name;
	for (size_t i = 0; i < output.modes.size(); i++) {
		const xcb_randr_mode_info_t* info = FindModeInfo(screen, output.modes[i]);
		if (info == nullptr || (info->mode_flags & XCB_RANDR_MODE_FLAG_DOUBLE_SCAN) != 0)
			continue;
		head.modes.push_back(OutputModeOf(*info));
		head.modes.back().preferred = i < output.preferred;
	}
	head.monitor = output.monitor;
	head.drivable = (heads.primary && heads.primary->output == &output)
		|| (heads.secondary && heads.secondary->output == &output);
	head.tv = output.tv;
	if (output.tvStandard.property != 0)
		head.tvStandards = output.tvStandard.names;
	return head;
}


OutputHeadState
StateOf(const RandrScreen& screen, const RandrOutput& output)
{
	OutputHeadState state;
	state.name = output.name;
	const RandrCrtc* crtc = CrtcShowing(screen.layout, output.id);
	const xcb_randr_mode_info_t* info = crtc != nullptr ? FindModeInfo(screen, crtc->mode)
		: nullptr;
	if (crtc != nullptr) {
		state.enabled = true;
		if (info != nullptr)
			state.mode = OutputModeOf(*info);
		state.x = crtc->x;
		state.y = crtc->y;
		state.transform = TransformOf(crtc->rotation);
	}
	const RandrTvSetting* tv = TvSettingOf(screen.layout, output);
	if (tv != nullptr)
		state.tvStandard = TvStandardNameOf(output.tvStandard, tv->value);
	return state;
}


const RandrOutput*
FindOutput(const RandrScreen& screen, const std::string& name)
{
	for (const RandrOutput& output : screen.outputs) {
		if (output.name == name)
			return &output;
	}
	return nullptr;
}


bool
Matches(const xcb_randr_mode_info_t& info, const OutputMode& mode)
{
	OutputMode own = OutputModeOf(info);
	if (mode.timing.pixel_clock != 0)
		return memcmp(&own.timing, &mode.timing, sizeof(own.timing)) == 0;
	return own.width == mode.width && own.height == mode.height && own.refresh == mode.refresh;
}


// The output's mode that the state asks for, the one it shows now first.
xcb_randr_mode_t
ModeFor(const RandrScreen& screen, const RandrOutput& output, const OutputMode& mode)
{
	std::vector<xcb_randr_mode_t> candidates = output.modes;
	const RandrCrtc* now = CrtcShowing(screen.layout, output.id);
	if (now != nullptr)
		candidates.insert(candidates.begin(), now->mode);
	for (xcb_randr_mode_t id : candidates) {
		const xcb_randr_mode_info_t* info = FindModeInfo(screen, id);
		if (info != nullptr && Matches(*info, mode))
			return id;
	}
	return 0;
}


// What one output is to show: its CRTC's configuration but for the CRTC itself.
struct Wanted {
	const RandrOutput* output = nullptr;
	RandrCrtc shown;	// mode 0: off
	std::string tvStandard;
};


bool
SameConfiguration(const RandrCrtc& a, const RandrCrtc& b)
{
	return a.mode == b.mode && a.x == b.x && a.y == b.y && a.rotation == b.rotation;
}


const Wanted*
WantedFor(const std::vector<Wanted>& wanted, xcb_randr_output_t output)
{
	for (const Wanted& want : wanted) {
		if (want.output->id == output)
			return &want;
	}
	return nullptr;
}


status_t
Want(const RandrScreen& screen, const OutputLayout& layout, std::vector<Wanted>* wanted,
	std::string* reason)
{
	for (const OutputHeadState& state : layout.heads) {
		const RandrOutput* output = FindOutput(screen, state.name);
		if (output == nullptr) {
			*reason = "no output " + state.name + " is connected";
			return B_ERROR;
		}
		Wanted want{output, {}, state.tvStandard};
		if (state.enabled) {
			want.shown.mode = ModeFor(screen, *output, state.mode);
			if (want.shown.mode == 0) {
				*reason = state.name + " has no mode of " + std::to_string(state.mode.width)
					+ "x" + std::to_string(state.mode.height) + " at "
					+ std::to_string(state.mode.refresh) + " mHz";
				return B_ERROR;
			}
			want.shown.x = int16(state.x);
			want.shown.y = int16(state.y);
			want.shown.rotation = RotationOf(state.transform);
			want.shown.outputs = {output->id};
		}
		wanted->push_back(want);
	}
	return B_OK;
}


// Keeps each CRTC whose outputs all are to show what it shows; frees each other CRTC whose
// outputs all change, leaving what shows an output the layout does not name. Returns the
// outputs kept and the CRTCs freed.
void
KeepOrFree(std::vector<RandrCrtc>* crtcs, const std::vector<Wanted>& wanted,
	std::set<xcb_randr_output_t>* kept, std::vector<xcb_randr_crtc_t>* freed)
{
	for (RandrCrtc& crtc : *crtcs) {
		if (crtc.mode == 0) {
			freed->push_back(crtc.crtc);
			continue;
		}
		bool allNamed = true;
		bool allKept = true;
		for (xcb_randr_output_t output : crtc.outputs) {
			const Wanted* want = WantedFor(wanted, output);
			allNamed = allNamed && want != nullptr;
			allKept = allKept && want != nullptr && want->shown.mode != 0
				&& SameConfiguration(want->shown, crtc);
		}
		if (allKept)
			kept->insert(crtc.outputs.begin(), crtc.outputs.end());
		else if (allNamed) {
			RandrCrtc off;
			off.crtc = crtc.crtc;
			crtc = off;
			freed->push_back(crtc.crtc);
		}
	}
}


// The output's standard of that name, where it has the property and lists the name.
void
SetTvStandard(const RandrOutput& output, const std::string& name, RandrLayout* layout)
{
	const RandrTvStandard& standard = output.tvStandard;
	for (RandrTvSetting& setting : layout->tvStandards) {
		if (setting.output != output.id || setting.property != standard.property)
			continue;
		for (size_t i = 0; i < standard.names.size() && i < standard.atoms.size(); i++) {
			if (!name.empty() && standard.names[i] == name)
				setting.value = standard.atoms[i];
		}
	}
}

}	// namespace


OutputMode
OutputModeOf(const xcb_randr_mode_info_t& info)
{
	OutputMode mode;
	mode.width = info.width;
	mode.height = info.height;
	display_timing& timing = mode.timing;
	if (info.dot_clock == 0 || info.htotal == 0 || info.vtotal == 0)
		timing = ReducedBlankingTiming(info.width, info.height);
	else {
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
	}
	mode.refresh = int32(std::llround(RefreshRate(timing) * 1000));
	return mode;
}


OutputScreen
OutputScreenOf(const RandrScreen& screen)
{
	OutputScreen result;
	result.what = "the X screen";
	result.depth = screen.depth;
	result.maxWidth = screen.maxWidth;
	result.maxHeight = screen.maxHeight;
	RandrHeads heads = ChooseHeads(screen);
	for (const RandrOutput& output : screen.outputs) {
		result.heads.push_back(HeadOf(screen, output, heads));
		result.layout.heads.push_back(StateOf(screen, output));
		if (output.id == screen.layout.primary)
			result.layout.primary = output.name;
	}
	result.layout.width = screen.layout.width;
	result.layout.height = screen.layout.height;
	return result;
}


status_t
RandrLayoutOf(const RandrScreen& screen, const OutputLayout& layout, RandrLayout* result,
	std::string* reason)
{
	std::vector<Wanted> wanted;
	if (Want(screen, layout, &wanted, reason) != B_OK)
		return B_ERROR;
	RandrLayout made = screen.layout;
	if (layout.width > 0) {
		made.width = uint16(layout.width);
		made.height = uint16(layout.height);
	}
	const RandrOutput* primary = FindOutput(screen, layout.primary);
	made.primary = primary != nullptr ? primary->id : 0;
	std::set<xcb_randr_output_t> kept;
	std::vector<xcb_randr_crtc_t> freed;
	KeepOrFree(&made.crtcs, wanted, &kept, &freed);
	for (const Wanted& want : wanted) {
		if (want.shown.mode == 0 || kept.count(want.output->id) != 0)
			continue;
		std::vector<xcb_randr_crtc_t> usable = want.output->crtcs;
		if (want.output->crtc != 0)
			usable.insert(usable.begin(), want.output->crtc);
		auto crtc = std::find_if(usable.begin(), usable.end(), [&](xcb_randr_crtc_t id) {
			return std::find(freed.begin(), freed.end(), id) != freed.end();
		});
		if (crtc == usable.end()) {
			*reason = "no CRTC is free to show " + want.output->name;
			return B_ERROR;
		}
		freed.erase(std::find(freed.begin(), freed.end(), *crtc));
		for (RandrCrtc& shown : made.crtcs) {
			if (shown.crtc == *crtc) {
				shown = want.shown;
				shown.crtc = *crtc;
			}
		}
	}
	for (const Wanted& want : wanted)
		SetTvStandard(*want.output, want.tvStandard, &made);
	*result = std::move(made);
	return B_OK;
}

}	// namespace BPrivate
