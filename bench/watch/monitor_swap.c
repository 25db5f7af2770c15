/* Puts another monitor on an output of an X server whose driver lets a client replace the
 * output's EDID (the dummy driver), and times, from just before the replacement, the moment
 * the output's CRTC shows a mode of the given width: the layout a follower of the monitors
 * sets for the new set, read back from the server's own notifications. The EDID is 128 bytes
 * whose header is followed by the maker "BVS", a product and the given serial number.
 *
 *   monitor_swap OUTPUT SERIAL WIDTH     prints the microseconds until OUTPUT is WIDTH wide
 *   monitor_swap OUTPUT SERIAL           only replaces the EDID
 *
 * Exit status 1 when the output or RandR is missing, 2 when the width did not come within
 * kTimeoutSeconds. */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

enum { kTimeoutSeconds = 10, kEdidSize = 128 };

static long long
now_us(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

static xcb_randr_output_t
find_output(xcb_connection_t* connection, xcb_window_t root, const char* name)
{
	xcb_randr_get_screen_resources_current_reply_t* resources
		= xcb_randr_get_screen_resources_current_reply(connection,
			xcb_randr_get_screen_resources_current(connection, root), NULL);
	if (resources == NULL)
		return 0;
	xcb_randr_output_t found = 0;
	xcb_randr_output_t* outputs = xcb_randr_get_screen_resources_current_outputs(resources);
	int count = xcb_randr_get_screen_resources_current_outputs_length(resources);
	for (int i = 0; i < count && found == 0; i++) {
		xcb_randr_get_output_info_reply_t* info = xcb_randr_get_output_info_reply(connection,
			xcb_randr_get_output_info(connection, outputs[i], resources->config_timestamp),
			NULL);
		if (info == NULL)
			continue;
		int length = xcb_randr_get_output_info_name_length(info);
		if (length == (int)strlen(name)
			&& memcmp(xcb_randr_get_output_info_name(info), name, length) == 0)
			found = outputs[i];
		free(info);
	}
	free(resources);
	return found;
}

static int
shown_width(xcb_connection_t* connection, xcb_randr_output_t output)
{
	xcb_randr_get_output_info_reply_t* info = xcb_randr_get_output_info_reply(connection,
		xcb_randr_get_output_info(connection, output, XCB_CURRENT_TIME), NULL);
	if (info == NULL)
		return -1;
	int width = 0;
	if (info->crtc != 0) {
		xcb_randr_get_crtc_info_reply_t* crtc = xcb_randr_get_crtc_info_reply(connection,
			xcb_randr_get_crtc_info(connection, info->crtc, XCB_CURRENT_TIME), NULL);
		if (crtc != NULL && crtc->mode != 0)
			width = crtc->width;
		free(crtc);
	}
	free(info);
	return width;
}

int
main(int argc, char** argv)
{
	if (argc != 3 && argc != 4) {
		fprintf(stderr, "usage: monitor_swap OUTPUT SERIAL [WIDTH]\n");
		return 1;
	}
	xcb_connection_t* connection = xcb_connect(NULL, NULL);
	if (xcb_connection_has_error(connection)) {
		fprintf(stderr, "monitor_swap: cannot connect to the X server\n");
		return 1;
	}
	xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
	free(xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5),
		NULL));
	xcb_randr_output_t output = find_output(connection, root, argv[1]);
	xcb_intern_atom_reply_t* edid = xcb_intern_atom_reply(connection,
		xcb_intern_atom(connection, 0, 4, "EDID"), NULL);
	if (output == 0 || edid == NULL) {
		fprintf(stderr, "monitor_swap: no output %s\n", argv[1]);
		return 1;
	}
	int width = argc == 4 ? atoi(argv[3]) : 0;
	xcb_randr_select_input(connection, root, XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE);
	uint8_t bytes[kEdidSize] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x0a, 0xd3,
		0x34, 0x12, (uint8_t)atoi(argv[2])};
	long long start = now_us();
	xcb_randr_change_output_property(connection, output, edid->atom, XCB_ATOM_INTEGER, 8,
		XCB_PROP_MODE_REPLACE, kEdidSize, bytes);
	xcb_flush(connection);
	if (width == 0) {
		free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));
		return 0;
	}
	struct pollfd ready = {xcb_get_file_descriptor(connection), POLLIN, 0};
	/* A notification read while the width was asked for waits in the queue, not on the
	 * socket, so the queue is looked at before the socket is waited on. */
	while (shown_width(connection, output) != width) {
		xcb_generic_event_t* event = xcb_poll_for_event(connection);
		if (event != NULL) {
			free(event);
			continue;
		}
		long long left = start + kTimeoutSeconds * 1000000LL - now_us();
		if (left <= 0 || poll(&ready, 1, (int)(left / 1000)) <= 0)
			return 2;
	}
	printf("%lld\n", now_us() - start);
	return 0;
}
