#include "RandrScreen.h"

#include "RandrProperties.h"

#include <algorithm>

namespace BPrivate {

namespace {

RandrOutput
Output(xcb_randr_output_t id, const xcb_randr_get_output_info_reply_t* info)
{
	RandrOutput output;
	output.id = id;
	output.name.assign(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info)),
		size_t(xcb_randr_get_output_info_name_length(info)));
	output.crtc = info->crtc;
	const xcb_randr_crtc_t* crtcs = xcb_randr_get_output_info_crtcs(info);
	output.crtcs.assign(crtcs, crtcs + xcb_randr_get_output_info_crtcs_length(info));
	const xcb_randr_mode_t* modes = xcb_randr_get_output_info_modes(info);
	output.modes.assign(modes, modes + xcb_randr_get_output_info_modes_length(info));
	output.preferred = info->num_preferred;
	return output;
}


status_t
ProbeOutputs(xcb_connection_t* connection, xcb_window_t root, RandrScreen* probed,
	std::string* error)
{
	xcb_generic_error_t* xError = nullptr;
	XcbReply<xcb_randr_get_screen_resources_reply_t> resources(
		xcb_randr_get_screen_resources_reply(connection,
			xcb_randr_get_screen_resources(connection, root), &xError));
	if (!resources)
		return RandrFailure(error, "cannot probe the screen's outputs", xError);
	const xcb_randr_mode_info_t* modes = xcb_randr_get_screen_resources_modes(resources.get());
	probed->modes.assign(modes,
		modes + xcb_randr_get_screen_resources_modes_length(resources.get()));
	const xcb_randr_output_t* outputs
		= xcb_randr_get_screen_resources_outputs(resources.get());
	int count = xcb_randr_get_screen_resources_outputs_length(resources.get());
	std::vector<xcb_randr_get_output_info_cookie_t> cookies;
	for (int i = 0; i < count; i++) {
		cookies.push_back(xcb_randr_get_output_info(connection, outputs[i],
			resources->config_timestamp));
	}
	for (int i = 0; i < count; i++) {
		XcbReply<xcb_randr_get_output_info_reply_t> info(
			xcb_randr_get_output_info_reply(connection, cookies[i], nullptr));
		if (info && info->connection == XCB_RANDR_CONNECTION_CONNECTED)
			probed->outputs.push_back(Output(outputs[i], info.get()));
	}
	for (RandrOutput& output : probed->outputs)
		ReadOutputProperties(connection, &output);
	return B_OK;
}


// A CRTC no other connected output shows now, and that the output can use.
xcb_randr_crtc_t
FreeCrtc(const RandrScreen& screen, const RandrOutput& output, xcb_randr_crtc_t taken)
{
	if (output.crtc != 0 && output.crtc != taken)
		return output.crtc;
	for (xcb_randr_crtc_t crtc : output.crtcs) {
		if (crtc == taken)
			continue;
		bool used = std::any_of(screen.outputs.begin(), screen.outputs.end(),
			[&](const RandrOutput& other) { return other.id != output.id && other.crtc == crtc; });
		if (!used)
			return crtc;
	}
	return 0;
}

}	// namespace


status_t
ProbeScreen(xcb_connection_t* connection, const xcb_screen_t* screen, RandrScreen* probed,
	std::string* error)
{
	RandrScreen result;
	result.depth = screen->root_depth;
	xcb_generic_error_t* xError = nullptr;
	XcbReply<xcb_randr_get_screen_size_range_reply_t> range(
		xcb_randr_get_screen_size_range_reply(connection,
			xcb_randr_get_screen_size_range(connection, screen->root), &xError));
	if (!range)
		return RandrFailure(error, "cannot read the screen's size range", xError);
	result.maxWidth = range->max_width;
	result.maxHeight = range->max_height;
	if (ProbeOutputs(connection, screen->root, &result, error) != B_OK)
		return B_ERROR;
	for (const RandrOutput& output : result.outputs) {
		if (output.tvStandard.property != 0)
			result.layout.tvStandards.push_back({output.id, output.tvStandard.property, 0});
	}
	if (CaptureLayout(connection, screen->root, &result.layout, error) != B_OK)
		return B_ERROR;
	*probed = std::move(result);
	return B_OK;
}


RandrHeads
ChooseHeads(const RandrScreen& screen)
{
	RandrHeads heads;
	if (screen.outputs.empty())
		return heads;
	const RandrOutput* primary = &screen.outputs.front();
	for (const RandrOutput& output : screen.outputs) {
		if (output.id == screen.layout.primary)
			primary = &output;
	}
	xcb_randr_crtc_t primaryCrtc = FreeCrtc(screen, *primary, 0);
	if (primaryCrtc == 0)
		return heads;
	heads.primary = RandrHead{primary, primaryCrtc};
	for (const RandrOutput& output : screen.outputs) {
		if (&output == primary)
			continue;
		xcb_randr_crtc_t crtc = FreeCrtc(screen, output, primaryCrtc);
		if (crtc != 0) {
			heads.secondary = RandrHead{&output, crtc};
			break;
		}
	}
	return heads;
}


bool
EmulatesMonitors(const RandrScreen& screen)
{
	return std::any_of(screen.outputs.begin(), screen.outputs.end(),
		[](const RandrOutput& output) {
			return output.emulated || output.name.rfind("XWAYLAND", 0) == 0;
		});
}


const xcb_randr_mode_info_t*
FindModeInfo(const RandrScreen& screen, xcb_randr_mode_t mode)
{
	// The result points into the screen's mode table, and is null for an id that is not there.
	for (const xcb_randr_mode_info_t& info : screen.modes) {
		if (info.id == mode)
			return &info;
	}
	return nullptr;
}

}	// namespace BPrivate
