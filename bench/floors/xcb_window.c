/* The floor of a window's start-up: an X connection, one window of the size given, mapped,
 * and its content sent in one PutImage on each Expose; it sleeps in the connection until it
 * is killed.
 *
 *   xcb_window WIDTH HEIGHT */
#include <stdint.h>
#include <stdlib.h>
#include <xcb/xcb.h>

/* A light face with a darker bar along the top and a grid of darker cells below it, so that
 * the pixels hold more than one value, as any window's content does. */
static uint32_t*
content(int width, int height)
{
	uint32_t* pixels = malloc((size_t)width * (size_t)height * sizeof(uint32_t));
	if (pixels == NULL)
		return NULL;
	for (int y = 0; y < height; y++) {
		for (int x = 0; x < width; x++) {
			int cell = y >= 24 && x % 48 < 40 && (y - 24) % 24 < 16;
			pixels[y * width + x] = y < 20 ? 0x9c9c9c : cell ? 0xbcbcbc : 0xd8d8d8;
		}
	}
	return pixels;
}

int
main(int argc, char** argv)
{
	if (argc != 3)
		return 1;
	int width = atoi(argv[1]), height = atoi(argv[2]);
	xcb_connection_t* connection = xcb_connect(NULL, NULL);
	if (width <= 0 || height <= 0 || xcb_connection_has_error(connection))
		return 1;
	xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
	if (screen->root_depth != 24)
		return 1;
	uint32_t* pixels = content(width, height);
	if (pixels == NULL)
		return 1;
	xcb_window_t window = xcb_generate_id(connection);
	uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
	xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 200, 200,
		(uint16_t)width, (uint16_t)height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
		XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
	xcb_gcontext_t gc = xcb_generate_id(connection);
	xcb_create_gc(connection, gc, window, 0, NULL);
	xcb_map_window(connection, window);
	xcb_flush(connection);
	xcb_generic_event_t* event;
	while ((event = xcb_wait_for_event(connection)) != NULL) {
		if ((event->response_type & 0x7f) == XCB_EXPOSE
			&& ((xcb_expose_event_t*)event)->count == 0) {
			xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, (uint16_t)width,
				(uint16_t)height, 0, 0, 0, 24,
				(uint32_t)width * (uint32_t)height * sizeof(uint32_t), (const uint8_t*)pixels);
			xcb_flush(connection);
		}
		free(event);
	}
	return 0;
}
