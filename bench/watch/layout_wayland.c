/* The layout of the Wayland compositor in $WAYLAND_DISPLAY as every client sees it: each
 * output is a lit head at its place in the compositor's space, in its size there
 * (xdg_output), read anew at each output's done event; an output that is turned off goes.
 * (Some compositors tell a head that shows a size it was given as off in their output
 * manager, so the manager is not asked.) The request is one configuration of a wlroots
 * compositor's output manager (zwlr_output_manager_v1) that enables each named head in the
 * mode of its size (a custom mode when it lists none) at its place, applied; it returns once
 * the compositor has answered. The protocols' client code is the program's, from its build
 * folder. */
#include "layout.h"
#include "own_window.h"
#include "wlr-output-management-client-protocol.h"
#include "xdg-output-client-protocol.h"

#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

struct mode {
	struct zwlr_output_mode_v1* proxy;
	int width, height;
	struct mode* next;
};

struct wlr_head {
	struct zwlr_output_head_v1* proxy;
	char* name;
	struct mode* modes;
	struct wlr_head* next;
};

struct place {
	uint32_t global;
	struct wl_output* output;
	struct zxdg_output_v1* xdg;
	char* name;
	int x, y, width, height;
	struct place* next;
};

static struct wl_display* sDisplay;
static struct zwlr_output_manager_v1* sManager;
static struct zxdg_output_manager_v1* sPlaces;
static struct place* sOutputs;
static struct wlr_head* sHeads;
static uint32_t sSerial;
static int sDone;
static int sAnswer;
static struct layout sShown;

static void
mode_size(void* data, struct zwlr_output_mode_v1* proxy, int32_t width, int32_t height)
{
	(void)proxy;
	struct mode* mode = data;
	mode->width = width;
	mode->height = height;
}

static void mode_refresh(void* data, struct zwlr_output_mode_v1* proxy, int32_t refresh)
{
	(void)data, (void)proxy, (void)refresh;
}

static void mode_preferred(void* data, struct zwlr_output_mode_v1* proxy)
{
	(void)data, (void)proxy;
}

static void mode_finished(void* data, struct zwlr_output_mode_v1* proxy)
{
	(void)data, (void)proxy;
}

static const struct zwlr_output_mode_v1_listener kModeListener = {mode_size, mode_refresh,
	mode_preferred, mode_finished};

static void
head_name(void* data, struct zwlr_output_head_v1* proxy, const char* name)
{
	(void)proxy;
	struct wlr_head* head = data;
	free(head->name);
	head->name = strdup(name);
}

static void
head_mode(void* data, struct zwlr_output_head_v1* proxy, struct zwlr_output_mode_v1* added)
{
	(void)proxy;
	struct wlr_head* head = data;
	struct mode* mode = calloc(1, sizeof(*mode));
	if (mode == NULL)
		abort();
	mode->proxy = added;
	mode->next = head->modes;
	head->modes = mode;
	zwlr_output_mode_v1_add_listener(added, &kModeListener, mode);
}

/* A head that goes keeps its record, under no name, so that no request finds it. */
static void
head_finished(void* data, struct zwlr_output_head_v1* proxy)
{
	(void)proxy;
	struct wlr_head* head = data;
	free(head->name);
	head->name = strdup("");
}

static void head_mode_object(void* d, struct zwlr_output_head_v1* p,
	struct zwlr_output_mode_v1* mode)
{
	(void)d, (void)p, (void)mode;
}

static void head_position(void* d, struct zwlr_output_head_v1* p, int32_t x, int32_t y)
{
	(void)d, (void)p, (void)x, (void)y;
}

static void head_description(void* d, struct zwlr_output_head_v1* p, const char* s)
{
	(void)d, (void)p, (void)s;
}

static void head_physical_size(void* d, struct zwlr_output_head_v1* p, int32_t w, int32_t h)
{
	(void)d, (void)p, (void)w, (void)h;
}

static void head_int(void* d, struct zwlr_output_head_v1* p, int32_t value)
{
	(void)d, (void)p, (void)value;
}

static void head_fixed(void* d, struct zwlr_output_head_v1* p, wl_fixed_t value)
{
	(void)d, (void)p, (void)value;
}

static void head_uint(void* d, struct zwlr_output_head_v1* p, uint32_t value)
{
	(void)d, (void)p, (void)value;
}

static const struct zwlr_output_head_v1_listener kHeadListener = {head_name, head_description,
	head_physical_size, head_mode, head_int, head_mode_object, head_position, head_int,
	head_fixed, head_finished, head_description, head_description, head_description, head_uint};

static void
manager_head(void* data, struct zwlr_output_manager_v1* manager,
	struct zwlr_output_head_v1* proxy)
{
	(void)data, (void)manager;
	struct wlr_head* head = calloc(1, sizeof(*head));
	if (head == NULL)
		abort();
	head->proxy = proxy;
	head->name = strdup("");
	head->next = sHeads;
	sHeads = head;
	zwlr_output_head_v1_add_listener(proxy, &kHeadListener, head);
}

static void
manager_done(void* data, struct zwlr_output_manager_v1* manager, uint32_t serial)
{
	(void)data, (void)manager;
	sSerial = serial;
}

/* Any output's done: the layout is read again from every output. */
static void
outputs_done(void)
{
	sDone = 1;
	layout_clear(&sShown);
	for (struct place* place = sOutputs; place != NULL; place = place->next) {
		if (place->name != NULL && place->width > 0)
			layout_add(&sShown, place->name, place->width, place->height, place->x, place->y);
	}
}

static void
place_position(void* data, struct zxdg_output_v1* xdg, int32_t x, int32_t y)
{
	(void)xdg;
	struct place* place = data;
	place->x = x;
	place->y = y;
}

static void
place_size(void* data, struct zxdg_output_v1* xdg, int32_t width, int32_t height)
{
	(void)xdg;
	struct place* place = data;
	place->width = width;
	place->height = height;
}

static void
place_done(void* data, struct zxdg_output_v1* xdg)
{
	(void)data, (void)xdg;
	outputs_done();
}

static void
place_name(void* data, struct zxdg_output_v1* xdg, const char* name)
{
	(void)xdg;
	struct place* place = data;
	free(place->name);
	place->name = strdup(name);
}

static void place_description(void* data, struct zxdg_output_v1* xdg, const char* text)
{
	(void)data, (void)xdg, (void)text;
}

static const struct zxdg_output_v1_listener kPlaceListener = {place_position, place_size,
	place_done, place_name, place_description};

static void output_geometry(void* d, struct wl_output* o, int32_t x, int32_t y, int32_t w,
	int32_t h, int32_t subpixel, const char* make, const char* model, int32_t transform)
{
	(void)d, (void)o, (void)x, (void)y, (void)w, (void)h, (void)subpixel, (void)make;
	(void)model, (void)transform;
}

static void output_mode(void* d, struct wl_output* o, uint32_t flags, int32_t w, int32_t h,
	int32_t refresh)
{
	(void)d, (void)o, (void)flags, (void)w, (void)h, (void)refresh;
}

static void
output_done(void* data, struct wl_output* output)
{
	(void)data, (void)output;
	outputs_done();
}

static void output_scale(void* d, struct wl_output* o, int32_t scale)
{
	(void)d, (void)o, (void)scale;
}

static const struct wl_output_listener kOutputListener = {output_geometry, output_mode,
	output_done, output_scale, NULL, NULL};

static void
watch_place(struct place* place)
{
	if (sPlaces == NULL || place->xdg != NULL)
		return;
	place->xdg = zxdg_output_manager_v1_get_xdg_output(sPlaces, place->output);
	zxdg_output_v1_add_listener(place->xdg, &kPlaceListener, place);
}

static void manager_finished(void* data, struct zwlr_output_manager_v1* manager)
{
	(void)data, (void)manager;
}

static const struct zwlr_output_manager_v1_listener kManagerListener = {manager_head,
	manager_done, manager_finished};

static void
global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
	uint32_t version)
{
	(void)data;
	if (strcmp(interface, zwlr_output_manager_v1_interface.name) == 0 && sManager == NULL) {
		sManager = wl_registry_bind(registry, name, &zwlr_output_manager_v1_interface,
			version < 4 ? version : 4);
		zwlr_output_manager_v1_add_listener(sManager, &kManagerListener, NULL);
	} else if (strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && sPlaces == NULL) {
		sPlaces = wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface,
			version < 3 ? version : 3);
		for (struct place* place = sOutputs; place != NULL; place = place->next)
			watch_place(place);
	} else if (strcmp(interface, wl_output_interface.name) == 0 && version >= 2) {
		struct place* place = calloc(1, sizeof(*place));
		if (place == NULL)
			abort();
		place->global = name;
		place->output = wl_registry_bind(registry, name, &wl_output_interface, 2);
		wl_output_add_listener(place->output, &kOutputListener, place);
		place->next = sOutputs;
		sOutputs = place;
		watch_place(place);
	}
}

static void
global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
	(void)data, (void)registry;
	for (struct place** at = &sOutputs; *at != NULL; at = &(*at)->next) {
		struct place* place = *at;
		if (place->global != name)
			continue;
		*at = place->next;
		if (place->xdg != NULL)
			zxdg_output_v1_destroy(place->xdg);
		wl_output_destroy(place->output);
		free(place->name);
		free(place);
		outputs_done();
		return;
	}
}

static const struct wl_registry_listener kRegistryListener = {global, global_remove};

/* Dispatches until *flag is set; 0, or -1 at the deadline or on a lost connection. */
static int
dispatch_until(int* flag, long long deadline)
{
	struct pollfd fd = {wl_display_get_fd(sDisplay), POLLIN, 0};
	while (!*flag) {
		while (wl_display_prepare_read(sDisplay) != 0)
			wl_display_dispatch_pending(sDisplay);
		if (*flag) {
			wl_display_cancel_read(sDisplay);
			break;
		}
		wl_display_flush(sDisplay);
		long long left = deadline - now_us();
		int ready = left > 0 ? poll(&fd, 1, (int)(left / 1000) + 1) : 0;
		if (ready <= 0) {
			wl_display_cancel_read(sDisplay);
			if (ready < 0 && errno == EINTR)
				continue;
			return -1;
		}
		if (wl_display_read_events(sDisplay) != 0 || wl_display_dispatch_pending(sDisplay) < 0)
			return -1;
	}
	return 0;
}

static int
wayland_open(void)
{
	sDisplay = wl_display_connect(NULL);
	if (sDisplay == NULL) {
		fprintf(stderr, "wayland: cannot connect to the Wayland display\n");
		return -1;
	}
	struct wl_registry* registry = wl_display_get_registry(sDisplay);
	wl_registry_add_listener(registry, &kRegistryListener, NULL);
	wl_display_roundtrip(sDisplay);
	if (sPlaces == NULL) {
		fprintf(stderr, "wayland: the compositor has no xdg_output\n");
		return -1;
	}
	wl_display_roundtrip(sDisplay);
	wl_display_roundtrip(sDisplay);
	return 0;
}

static const struct layout*
wayland_shown(void)
{
	return &sShown;
}

static int
wayland_wait(long long deadline)
{
	sDone = 0;
	return dispatch_until(&sDone, deadline);
}

static void answered(void* data, struct zwlr_output_configuration_v1* configuration)
{
	(void)data, (void)configuration;
	sAnswer = 1;
}

static void refused(void* data, struct zwlr_output_configuration_v1* configuration)
{
	(void)data, (void)configuration;
	sAnswer = -1;
}

static const struct zwlr_output_configuration_v1_listener kConfigurationListener = {answered,
	refused, refused};

static struct wlr_head*
find_head(const char* name)
{
	for (struct wlr_head* head = sHeads; head != NULL; head = head->next) {
		if (strcmp(head->name, name) == 0)
			return head;
	}
	return NULL;
}

static void
configure_head(struct zwlr_output_configuration_v1* configuration, struct wlr_head* found,
	const struct head* head)
{
	struct zwlr_output_configuration_head_v1* configured =
		zwlr_output_configuration_v1_enable_head(configuration, found->proxy);
	struct mode* mode = found->modes;
	while (mode != NULL && (mode->width != head->width || mode->height != head->height))
		mode = mode->next;
	if (mode != NULL)
		zwlr_output_configuration_head_v1_set_mode(configured, mode->proxy);
	else
		zwlr_output_configuration_head_v1_set_custom_mode(configured, head->width,
			head->height, 0);
	zwlr_output_configuration_head_v1_set_position(configured, head->x, head->y);
}

static int
wayland_request(const struct layout* want)
{
	if (sManager == NULL) {
		fprintf(stderr, "wayland: the compositor has no wlroots output manager\n");
		return -1;
	}
	struct zwlr_output_configuration_v1* configuration =
		zwlr_output_manager_v1_create_configuration(sManager, sSerial);
	zwlr_output_configuration_v1_add_listener(configuration, &kConfigurationListener, NULL);
	for (int i = 0; i < want->count; i++) {
		struct wlr_head* found = find_head(want->heads[i].name);
		if (found == NULL) {
			fprintf(stderr, "wayland: no head %s\n", want->heads[i].name);
			return -1;
		}
		configure_head(configuration, found, &want->heads[i]);
	}
	zwlr_output_configuration_v1_apply(configuration);
	sAnswer = 0;
	int status = dispatch_until(&sAnswer, now_us() + 5000000LL);
	if (status != 0 || sAnswer < 0) {
		fprintf(stderr, "wayland: the configuration was not applied\n");
		return -1;
	}
	return 0;
}

const struct layout_reader wayland_reader = {"wayland", wayland_open, wayland_shown,
	wayland_wait, wayland_request};
