/* Puts another monitor on an output of an X server whose driver lets a client replace the
 * output's EDID (the dummy driver): the EDID becomes 128 bytes whose header is followed by the
 * maker "BVS", a product and the given serial number. It returns once the server has taken
 * the change, so that layout_watch's exec of it times from the change on.
 *
 *   monitor_swap OUTPUT SERIAL
 *
 * Exit status 1 when the output or RandR is missing. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

enum { kEdidSize = 128 };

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

int
main(int argc, char** argv)
{
	if (argc != 3) {
		fprintf(stderr, "usage: monitor_swap OUTPUT SERIAL\n");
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
	uint8_t bytes[kEdidSize] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x0a, 0xd3,
		0x34, 0x12, (uint8_t)atoi(argv[2])};
	xcb_randr_change_output_property(connection, output, edid->atom, XCB_ATOM_INTEGER, 8,
		XCB_PROP_MODE_REPLACE, kEdidSize, bytes);
	free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));
	return 0;
}
