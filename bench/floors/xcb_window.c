/* The floor of a window's start-up: an X connection, one window of the program's size,
 * mapped, and nothing else; it sleeps in the connection until it is killed. */
#include <stdlib.h>
#include <xcb/xcb.h>

int
main(void)
{
	xcb_connection_t* connection = xcb_connect(NULL, NULL);
	if (xcb_connection_has_error(connection))
		return 1;
	xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
	xcb_window_t window = xcb_generate_id(connection);
	uint32_t values[] = {screen->white_pixel};
	xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 200, 200, 455,
		141, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
	xcb_map_window(connection, window);
	xcb_flush(connection);
	xcb_generic_event_t* event;
	while ((event = xcb_wait_for_event(connection)) != NULL)
		free(event);
	return 0;
}
