#include "RandrLayout.h"

#include <cstdio>
#include <cstring>

namespace BPrivate {

namespace {

std::string
Hex(uint32 value)
{
	char text[16];
	snprintf(text, sizeof(text), "0x%x", value);
	return text;
}


// The standards' values now, asked for all at once; those that cannot be read are left out.
std::vector<RandrTvSetting>
ReadTvStandards(xcb_connection_t* connection, const std::vector<RandrTvSetting>& standards)
{
	std::vector<xcb_randr_get_output_property_cookie_t> cookies;
	for (const RandrTvSetting& standard : standards) {
		cookies.push_back(xcb_randr_get_output_property(connection, standard.output,
			standard.property, XCB_ATOM_ATOM, 0, 1, 0, 0));
	}
	std::vector<RandrTvSetting> result;
	for (size_t i = 0; i < standards.size(); i++) {
		XcbReply<xcb_randr_get_output_property_reply_t> reply(
			xcb_randr_get_output_property_reply(connection, cookies[i], nullptr));
		if (!reply || reply->format != 32 || reply->num_items < 1)
			continue;
		RandrTvSetting standard = standards[i];
		memcpy(&standard.value, xcb_randr_get_output_property_data(reply.get()),
			sizeof(standard.value));
		result.push_back(standard);
	}
	return result;
}


// A request of a put whose answer is read once the whole put has been sent: a CRTC's set,
// answered with a status, or a request checked for an error.
struct Sent {
	std::string what;
	bool crtc = false;
	unsigned int sequence = 0;
};


// The standards of `to` whose outputs have the property in `from` with another value.
void
SendTvStandards(xcb_connection_t* connection, const RandrLayout& from, const RandrLayout& to,
	std::vector<Sent>* sent)
{
	for (const RandrTvSetting& standard : to.tvStandards) {
		bool changes = false;
		for (const RandrTvSetting& now : from.tvStandards) {
			changes = changes || (now.output == standard.output
				&& now.property == standard.property && now.value != standard.value);
		}
		if (!changes)
			continue;
		xcb_void_cookie_t cookie = xcb_randr_change_output_property_checked(connection,
			standard.output, standard.property, XCB_ATOM_ATOM, 32, XCB_PROP_MODE_REPLACE, 1,
			&standard.value);
		sent->push_back({"cannot set the TV standard of output " + Hex(standard.output),
			false, cookie.sequence});
	}
}


// The layout and the configuration time that every CRTC request must quote.
status_t
CaptureTimed(xcb_connection_t* connection, xcb_window_t root, RandrLayout* layout,
	xcb_timestamp_t* configTime, std::string* error)
{
	xcb_generic_error_t* xError = nullptr;
	XcbReply<xcb_randr_get_screen_resources_current_reply_t> resources(
		xcb_randr_get_screen_resources_current_reply(connection,
			xcb_randr_get_screen_resources_current(connection, root), &xError));
	if (!resources)
		return RandrFailure(error, "cannot read the screen's resources", xError);
	xcb_randr_get_output_primary_cookie_t primaryCookie
		= xcb_randr_get_output_primary(connection, root);
	XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(connection,
		xcb_get_geometry(connection, root), &xError));
	XcbReply<xcb_randr_get_output_primary_reply_t> primary(
		xcb_randr_get_output_primary_reply(connection, primaryCookie, nullptr));
	if (!geometry)
		return RandrFailure(error, "cannot read the screen's size", xError);
	*configTime = resources->config_timestamp;
	const xcb_randr_crtc_t* crtcs
		= xcb_randr_get_screen_resources_current_crtcs(resources.get());
	int count = xcb_randr_get_screen_resources_current_crtcs_length(resources.get());
	std::vector<xcb_randr_get_crtc_info_cookie_t> cookies;
	for (int i = 0; i < count; i++)
		cookies.push_back(xcb_randr_get_crtc_info(connection, crtcs[i], *configTime));
	RandrLayout result;
	result.width = geometry->width;
	result.height = geometry->height;
	result.primary = primary ? primary->output : 0;
	status_t status = B_OK;
	for (int i = 0; i < count; i++) {
		XcbReply<xcb_randr_get_crtc_info_reply_t> info(
			xcb_randr_get_crtc_info_reply(connection, cookies[i], &xError));
		if (!info) {
			// The remaining replies are still read, so that none is left behind.
			status = RandrFailure(error, "cannot read CRTC " + Hex(crtcs[i]), xError);
			continue;
		}
		const xcb_randr_output_t* outputs = xcb_randr_get_crtc_info_outputs(info.get());
		RandrCrtc crtc;
		crtc.crtc = crtcs[i];
		crtc.x = info->x;
		crtc.y = info->y;
		crtc.mode = info->mode;
		crtc.rotation = info->rotation;
		crtc.outputs.assign(outputs, outputs + xcb_randr_get_crtc_info_outputs_length(info.get()));
		result.crtcs.push_back(crtc);
	}
	if (status == B_OK) {
		result.tvStandards = ReadTvStandards(connection, layout->tvStandards);
		*layout = std::move(result);
	}
	return status;
}


void
SendCrtc(xcb_connection_t* connection, const RandrCrtc& crtc, xcb_timestamp_t configTime,
	std::vector<Sent>* sent)
{
	xcb_randr_set_crtc_config_cookie_t cookie = xcb_randr_set_crtc_config(connection,
		crtc.crtc, XCB_CURRENT_TIME, configTime, crtc.x, crtc.y, crtc.mode, crtc.rotation,
		uint32(crtc.outputs.size()), crtc.outputs.data());
	sent->push_back({std::string(crtc.mode == 0 ? "cannot turn off" : "cannot set") + " CRTC "
		+ Hex(crtc.crtc), true, cookie.sequence});
}


// Keeps the dots per inch the server started with.
void
SendScreenSize(xcb_connection_t* connection, xcb_window_t root, uint16 width, uint16 height,
	std::vector<Sent>* sent)
{
	const xcb_screen_t* screen = nullptr;
	for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
			it.rem > 0; xcb_screen_next(&it)) {
		if (it.data->root == root)
			screen = it.data;
	}
	uint32 widthMM = 0;
	uint32 heightMM = 0;
	if (screen != nullptr && screen->width_in_pixels > 0 && screen->height_in_pixels > 0) {
		widthMM = uint32(uint64(width) * screen->width_in_millimeters
			/ screen->width_in_pixels);
		heightMM = uint32(uint64(height) * screen->height_in_millimeters
			/ screen->height_in_pixels);
	}
	xcb_void_cookie_t cookie = xcb_randr_set_screen_size_checked(connection, root, width,
		height, widthMM, heightMM);
	sent->push_back({"cannot make the screen " + std::to_string(width) + "x"
		+ std::to_string(height), false, cookie.sequence});
}


// Reads every answer, so that none is left behind; the first failure is the error.
status_t
Check(xcb_connection_t* connection, const std::vector<Sent>& sent, std::string* error)
{
	status_t status = B_OK;
	std::string ignored;
	for (const Sent& request : sent) {
		std::string* why = status == B_OK ? error : &ignored;
		xcb_generic_error_t* xError = nullptr;
		if (!request.crtc) {
			xError = xcb_request_check(connection, xcb_void_cookie_t{request.sequence});
			if (xError != nullptr)
				status = RandrFailure(why, request.what, xError);
			continue;
		}
		XcbReply<xcb_randr_set_crtc_config_reply_t> reply(xcb_randr_set_crtc_config_reply(
			connection, xcb_randr_set_crtc_config_cookie_t{request.sequence}, &xError));
		if (!reply)
			status = RandrFailure(why, request.what, xError);
		else if (reply->status != XCB_RANDR_SET_CONFIG_SUCCESS) {
			status = RandrFailure(why, request.what + " (RandR status "
				+ std::to_string(reply->status) + ")");
		}
	}
	return status;
}


const RandrCrtc*
FindCrtc(const RandrLayout& layout, xcb_randr_crtc_t crtc)
{
	for (const RandrCrtc& candidate : layout.crtcs) {
		if (candidate.crtc == crtc)
			return &candidate;
	}
	return nullptr;
}


// Goes from one layout to another in the three steps the header describes. Every request,
// the grab and its release included, is sent before any answer is waited for, so that the
// server is grabbed only while it carries them out: a program stopped here (SIGSTOP, a
// debugger) cannot hold the whole server, the guard's connection included.
status_t
Put(xcb_connection_t* connection, xcb_window_t root, const RandrLayout& from,
	const RandrLayout& to, xcb_timestamp_t configTime, std::string* error)
{
	std::vector<RandrCrtc> changing;
	for (const RandrCrtc& crtc : to.crtcs) {
		const RandrCrtc* now = FindCrtc(from, crtc.crtc);
		if (now == nullptr || !(*now == crtc))
			changing.push_back(crtc);
	}
	std::vector<Sent> sent;
	xcb_grab_server(connection);
	SendTvStandards(connection, from, to, &sent);
	for (const RandrCrtc& crtc : changing) {
		const RandrCrtc* now = FindCrtc(from, crtc.crtc);
		if (now != nullptr && now->mode != 0) {
			RandrCrtc off;
			off.crtc = crtc.crtc;
			SendCrtc(connection, off, configTime, &sent);
		}
	}
	if (from.width != to.width || from.height != to.height)
		SendScreenSize(connection, root, to.width, to.height, &sent);
	for (const RandrCrtc& crtc : changing) {
		if (crtc.mode != 0)
			SendCrtc(connection, crtc, configTime, &sent);
	}
	if (from.primary != to.primary) {
		xcb_void_cookie_t cookie = xcb_randr_set_output_primary_checked(connection, root,
			to.primary);
		sent.push_back({"cannot make output " + Hex(to.primary) + " the primary", false,
			cookie.sequence});
	}
	xcb_ungrab_server(connection);
	xcb_flush(connection);
	return Check(connection, sent, error);
}

}	// namespace


status_t
RandrFailure(std::string* error, const std::string& what, xcb_generic_error_t* xError)
{
	*error = what;
	// Takes ownership of the error. It may be null, as when the connection broke or the failure is
	// a RandR status, and then no code is added.
	if (xError != nullptr) {
		*error += " (X error " + std::to_string(xError->error_code) + ")";
		free(xError);
	}
	return B_ERROR;
}


status_t
CaptureLayout(xcb_connection_t* connection, xcb_window_t root, RandrLayout* layout,
	std::string* error)
{
	xcb_timestamp_t configTime;
	return CaptureTimed(connection, root, layout, &configTime, error);
}


// The layout is read before the grab, so that the grab lasts only as long as the server
// takes to carry out the put.
status_t
ApplyLayout(xcb_connection_t* connection, xcb_window_t root, const RandrLayout& layout,
	std::string* error)
{
	RandrLayout before = layout;
	xcb_timestamp_t configTime;
	if (CaptureTimed(connection, root, &before, &configTime, error) != B_OK)
		return B_ERROR;
	if (Put(connection, root, before, layout, configTime, error) == B_OK)
		return B_OK;
	// The failed step left the screen somewhere between the two layouts; going back starts
	// from where it is now.
	RandrLayout halfway = before;
	std::string ignored;
	if (CaptureTimed(connection, root, &halfway, &configTime, &ignored) == B_OK)
		Put(connection, root, halfway, before, configTime, &ignored);
	return B_ERROR;
}

}	// namespace BPrivate
