/* The floor of a window's start-up: an X connection, one window of the size given with the
 * title given and an icon of the program's icon size (32 x 32), since the window manager's
 * frame shows both and takes its time over them, mapped, and its content sent in one
 * PutImage on each Expose; it sleeps in the connection until it is killed.
 *
 *   xcb_window WIDTH HEIGHT TITLE */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

enum { kIconSize = 32 };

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

static xcb_atom_t
atom(xcb_connection_t* connection, const char* name)
{
	xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection,
		xcb_intern_atom(connection, 0, (uint16_t)strlen(name), name), NULL);
	xcb_atom_t result = reply != NULL ? reply->atom : XCB_ATOM_NONE;
	free(reply);
	return result;
}

/* The title as WM_NAME and _NET_WM_NAME, and _NET_WM_ICON: its size, then opaque pixels of
 * more than one value. */
static void
set_look(xcb_connection_t* connection, xcb_window_t window, const char* title)
{
	uint32_t length = (uint32_t)strlen(title);
	xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME,
		XCB_ATOM_STRING, 8, length, title);
	xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
		atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"), 8, length, title);
	static uint32_t icon[2 + kIconSize * kIconSize];
	icon[0] = icon[1] = kIconSize;
	for (int i = 0; i < kIconSize * kIconSize; i++)
		icon[2 + i] = i % kIconSize < kIconSize / 2 ? 0xff336698 : 0xffd8d8d8;
	xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
		atom(connection, "_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32, 2 + kIconSize * kIconSize,
		icon);
}

int
main(int argc, char** argv)
{
	if (argc != 4)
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
	set_look(connection, window, argv[3]);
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
