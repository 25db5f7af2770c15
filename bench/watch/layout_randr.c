/* The layout of the X screen in $DISPLAY through RandR: each output that a CRTC drives is a
 * lit head at the CRTC's place, in the size of its mode. The request sets it as a small
 * RandR client does, under one server grab: the CRTCs the new screen cannot hold turned off,
 * the screen resized, each head's CRTC set. */
#include "layout.h"
#include "own_window.h"

#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/randr.h>

static xcb_connection_t* sConnection;
static xcb_window_t sRoot;
static uint8_t sFirstEvent;
static struct layout sShown;

static xcb_randr_get_screen_resources_current_reply_t*
resources(void)
{
	return xcb_randr_get_screen_resources_current_reply(sConnection,
		xcb_randr_get_screen_resources_current(sConnection, sRoot), NULL);
}

static xcb_randr_get_output_info_reply_t*
output_info(xcb_randr_output_t output, xcb_timestamp_t timestamp)
{
	return xcb_randr_get_output_info_reply(sConnection,
		xcb_randr_get_output_info(sConnection, output, timestamp), NULL);
}

static char*
output_name(xcb_randr_get_output_info_reply_t* info)
{
	return strndup((const char*)xcb_randr_get_output_info_name(info),
		(size_t)xcb_randr_get_output_info_name_length(info));
}

static int
read_layout(void)
{
	layout_clear(&sShown);
	xcb_randr_get_screen_resources_current_reply_t* screen = resources();
	if (screen == NULL)
		return -1;
	xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(screen);
	for (int i = 0; i < screen->num_outputs; i++) {
		xcb_randr_get_output_info_reply_t* info = output_info(outputs[i],
			screen->config_timestamp);
		if (info != NULL && info->crtc != XCB_NONE) {
			xcb_randr_get_crtc_info_reply_t* crtc = xcb_randr_get_crtc_info_reply(sConnection,
				xcb_randr_get_crtc_info(sConnection, info->crtc, screen->config_timestamp),
				NULL);
			char* name = output_name(info);
			if (crtc != NULL && crtc->mode != XCB_NONE)
				layout_add(&sShown, name, crtc->width, crtc->height, crtc->x, crtc->y);
			free(name);
			free(crtc);
		}
		free(info);
	}
	free(screen);
	return 0;
}

static int
randr_open(void)
{
	sConnection = xcb_connect(NULL, NULL);
	if (xcb_connection_has_error(sConnection)) {
		fprintf(stderr, "randr: cannot connect to the X display\n");
		return -1;
	}
	const xcb_query_extension_reply_t* extension =
		xcb_get_extension_data(sConnection, &xcb_randr_id);
	if (extension == NULL || !extension->present) {
		fprintf(stderr, "randr: the X server has no RandR\n");
		return -1;
	}
	free(xcb_randr_query_version_reply(sConnection,
		xcb_randr_query_version(sConnection, 1, 3), NULL));
	sFirstEvent = extension->first_event;
	sRoot = xcb_setup_roots_iterator(xcb_get_setup(sConnection)).data->root;
	xcb_randr_select_input(sConnection, sRoot, XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE
		| XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
	return read_layout();
}

static const struct layout*
randr_shown(void)
{
	return &sShown;
}

static int
randr_wait(long long deadline)
{
	struct pollfd fd = {xcb_get_file_descriptor(sConnection), POLLIN, 0};
	for (;;) {
		int changed = 0;
		xcb_generic_event_t* event;
		while ((event = xcb_poll_for_event(sConnection)) != NULL) {
			uint8_t type = event->response_type & 0x7f;
			changed |= type == sFirstEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY
				|| type == sFirstEvent + XCB_RANDR_NOTIFY;
			free(event);
		}
		if (changed)
			return read_layout();
		if (xcb_connection_has_error(sConnection))
			return -1;
		long long left = deadline - now_us();
		if (left <= 0)
			return -1;
		if (poll(&fd, 1, (int)(left / 1000) + 1) < 0 && errno != EINTR)
			return -1;
	}
}

/* The first mode of the output that has the head's size, or XCB_NONE. */
static xcb_randr_mode_t
mode_of_size(xcb_randr_get_screen_resources_current_reply_t* screen,
	xcb_randr_get_output_info_reply_t* info, const struct head* head)
{
	xcb_randr_mode_t* modes = xcb_randr_get_output_info_modes(info);
	xcb_randr_mode_info_t* known = xcb_randr_get_screen_resources_current_modes(screen);
	for (int i = 0; i < info->num_modes; i++) {
		for (int j = 0; j < screen->num_modes; j++) {
			if (known[j].id == modes[i] && known[j].width == head->width
				&& known[j].height == head->height)
				return modes[i];
		}
	}
	return XCB_NONE;
}

/* The output named as the head, with its info, or 0. */
static xcb_randr_output_t
find_output(xcb_randr_get_screen_resources_current_reply_t* screen, const char* name,
	xcb_randr_get_output_info_reply_t** found)
{
	xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(screen);
	for (int i = 0; i < screen->num_outputs; i++) {
		xcb_randr_get_output_info_reply_t* info = output_info(outputs[i],
			screen->config_timestamp);
		char* named = info != NULL ? output_name(info) : NULL;
		int same = named != NULL && strcmp(named, name) == 0;
		free(named);
		if (same) {
			*found = info;
			return outputs[i];
		}
		free(info);
	}
	return XCB_NONE;
}

/* The output's CRTC, else the first of its possible ones that drives nothing. */
static xcb_randr_crtc_t
crtc_for(xcb_randr_get_output_info_reply_t* info, xcb_timestamp_t timestamp)
{
	if (info->crtc != XCB_NONE)
		return info->crtc;
	xcb_randr_crtc_t* crtcs = xcb_randr_get_output_info_crtcs(info);
	for (int i = 0; i < info->num_crtcs; i++) {
		xcb_randr_get_crtc_info_reply_t* crtc = xcb_randr_get_crtc_info_reply(sConnection,
			xcb_randr_get_crtc_info(sConnection, crtcs[i], timestamp), NULL);
		int idle = crtc != NULL && crtc->num_outputs == 0;
		free(crtc);
		if (idle)
			return crtcs[i];
	}
	return XCB_NONE;
}

/* Turns off every lit CRTC that a screen of this size cannot hold. */
static void
turn_off_outside(xcb_randr_get_screen_resources_current_reply_t* screen, int width, int height)
{
	xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(screen);
	for (int i = 0; i < screen->num_crtcs; i++) {
		xcb_randr_get_crtc_info_reply_t* crtc = xcb_randr_get_crtc_info_reply(sConnection,
			xcb_randr_get_crtc_info(sConnection, crtcs[i], screen->config_timestamp), NULL);
		if (crtc != NULL && crtc->mode != XCB_NONE
			&& (crtc->x + crtc->width > width || crtc->y + crtc->height > height))
			free(xcb_randr_set_crtc_config_reply(sConnection, xcb_randr_set_crtc_config(
				sConnection, crtcs[i], XCB_CURRENT_TIME, screen->config_timestamp, 0, 0,
				XCB_NONE, XCB_RANDR_ROTATION_ROTATE_0, 0, NULL), NULL));
		free(crtc);
	}
}

static int
set_head(xcb_randr_get_screen_resources_current_reply_t* screen, const struct head* head)
{
	xcb_randr_get_output_info_reply_t* info = NULL;
	xcb_randr_output_t output = find_output(screen, head->name, &info);
	xcb_randr_mode_t mode = output != XCB_NONE ? mode_of_size(screen, info, head) : XCB_NONE;
	xcb_randr_crtc_t crtc = mode != XCB_NONE ? crtc_for(info, screen->config_timestamp)
		: XCB_NONE;
	free(info);
	if (crtc == XCB_NONE) {
		fprintf(stderr, "randr: no output %s with a %dx%d mode and a CRTC\n", head->name,
			head->width, head->height);
		return -1;
	}
	xcb_randr_set_crtc_config_reply_t* set = xcb_randr_set_crtc_config_reply(sConnection,
		xcb_randr_set_crtc_config(sConnection, crtc, XCB_CURRENT_TIME,
			screen->config_timestamp, (int16_t)head->x, (int16_t)head->y, mode,
			XCB_RANDR_ROTATION_ROTATE_0, 1, &output), NULL);
	int done = set != NULL && set->status == XCB_RANDR_SET_CONFIG_SUCCESS;
	free(set);
	if (!done)
		fprintf(stderr, "randr: the CRTC of %s was not set\n", head->name);
	return done ? 0 : -1;
}

static int
randr_request(const struct layout* want)
{
	int width = 0, height = 0;
	for (int i = 0; i < want->count; i++) {
		const struct head* head = &want->heads[i];
		width = head->x + head->width > width ? head->x + head->width : width;
		height = head->y + head->height > height ? head->y + head->height : height;
	}
	xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(sConnection)).data;
	xcb_grab_server(sConnection);
	xcb_randr_get_screen_resources_current_reply_t* screen = resources();
	int status = screen != NULL ? 0 : -1;
	if (status == 0) {
		turn_off_outside(screen, width, height);
		xcb_randr_set_screen_size(sConnection, sRoot, (uint16_t)width, (uint16_t)height,
			(uint32_t)width * root->width_in_millimeters / root->width_in_pixels,
			(uint32_t)height * root->height_in_millimeters / root->height_in_pixels);
		for (int i = 0; i < want->count && status == 0; i++)
			status = set_head(screen, &want->heads[i]);
	}
	free(screen);
	xcb_ungrab_server(sConnection);
	xcb_flush(sConnection);
	return status;
}

const struct layout_reader randr_reader = {"randr", randr_open, randr_shown, randr_wait,
	randr_request};
