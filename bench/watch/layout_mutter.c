/* The layout of mutter's monitors through its display configuration on the session bus: each
 * monitor of a logical monitor is a lit head at the logical monitor's place, in the size of
 * its current mode, read again with GetCurrentState at each MonitorsChanged signal. The
 * request is one ApplyMonitorsConfig (temporary) of a logical monitor for each named head, in
 * its mode of that size, the first named the primary; it returns with mutter's answer. */
#include "layout.h"
#include "own_window.h"

#include <gio/gio.h>
#include <stdio.h>
#include <string.h>

#define MUTTER_NAME "org.gnome.Mutter.DisplayConfig"
#define MUTTER_PATH "/org/gnome/Mutter/DisplayConfig"

static GDBusConnection* sBus;
static GVariant* sState;
static int sChanged;
static struct layout sShown;

static GVariant*
call(const char* method, GVariant* arguments)
{
	GError* error = NULL;
	GVariant* reply = g_dbus_connection_call_sync(sBus, MUTTER_NAME, MUTTER_PATH, MUTTER_NAME,
		method, arguments, NULL, G_DBUS_CALL_FLAGS_NONE, 5000, NULL, &error);
	if (reply == NULL) {
		fprintf(stderr, "mutter: %s: %s\n", method, error->message);
		g_error_free(error);
	}
	return reply;
}

/* The current mode of the monitor on a connector: its id, and its size in *width, *height;
 * with `size` set, the first mode of that size instead. */
static const char*
monitor_mode(const char* connector, const struct head* size, int* width, int* height)
{
	GVariant* monitors = g_variant_get_child_value(sState, 1);
	const char* found = NULL;
	for (gsize i = 0; i < g_variant_n_children(monitors) && found == NULL; i++) {
		GVariant* monitor = g_variant_get_child_value(monitors, i);
		const char* name;
		g_variant_get_child(monitor, 0, "(&s&s&s&s)", &name, NULL, NULL, NULL);
		GVariant* modes = g_variant_get_child_value(monitor, 1);
		for (gsize j = 0; strcmp(name, connector) == 0 && j < g_variant_n_children(modes)
				&& found == NULL; j++) {
			const char* id;
			gint32 w, h;
			GVariant* properties;
			GVariant* mode = g_variant_get_child_value(modes, j);
			g_variant_get(mode, "(&siiddad@a{sv})", &id, &w, &h, NULL, NULL, NULL, &properties);
			gboolean current = FALSE;
			g_variant_lookup(properties, "is-current", "b", &current);
			if (size != NULL ? w == size->width && h == size->height : current) {
				found = id;
				*width = w;
				*height = h;
			}
			g_variant_unref(properties);
			g_variant_unref(mode);
		}
		g_variant_unref(modes);
		g_variant_unref(monitor);
	}
	g_variant_unref(monitors);
	return found;
}

static int
read_layout(void)
{
	if (sState != NULL)
		g_variant_unref(sState);
	sState = call("GetCurrentState", NULL);
	if (sState == NULL)
		return -1;
	layout_clear(&sShown);
	GVariant* logical = g_variant_get_child_value(sState, 2);
	for (gsize i = 0; i < g_variant_n_children(logical); i++) {
		gint32 x, y;
		GVariant* monitors;
		GVariant* monitor = g_variant_get_child_value(logical, i);
		g_variant_get(monitor, "(iidub@a(ssss)@a{sv})", &x, &y, NULL, NULL, NULL, &monitors, NULL);
		GVariantIter iter;
		const char* connector;
		g_variant_iter_init(&iter, monitors);
		while (g_variant_iter_next(&iter, "(&s&s&s&s)", &connector, NULL, NULL, NULL)) {
			int width, height;
			if (monitor_mode(connector, NULL, &width, &height) != NULL)
				layout_add(&sShown, connector, width, height, x, y);
		}
		g_variant_unref(monitors);
		g_variant_unref(monitor);
	}
	g_variant_unref(logical);
	return 0;
}

static void
monitors_changed(GDBusConnection* bus, const char* sender, const char* path,
	const char* interface, const char* signal, GVariant* parameters, gpointer data)
{
	(void)bus, (void)sender, (void)path, (void)interface, (void)signal, (void)parameters;
	(void)data;
	sChanged = 1;
}

static int
mutter_open(void)
{
	GError* error = NULL;
	sBus = g_bus_get_sync(G_BUS_TYPE_SESSION, NULL, &error);
	if (sBus == NULL) {
		fprintf(stderr, "mutter: no session bus: %s\n", error->message);
		return -1;
	}
	g_dbus_connection_signal_subscribe(sBus, NULL, MUTTER_NAME, "MonitorsChanged", MUTTER_PATH,
		NULL, G_DBUS_SIGNAL_FLAGS_NONE, monitors_changed, NULL, NULL);
	return read_layout();
}

static const struct layout*
mutter_shown(void)
{
	return &sShown;
}

static gboolean
time_up(gpointer data)
{
	*(int*)data = 1;
	return G_SOURCE_REMOVE;
}

static int
mutter_wait(long long deadline)
{
	long long left = deadline - now_us();
	if (left <= 0)
		return -1;
	int late = 0;
	guint timer = g_timeout_add((guint)(left / 1000) + 1, time_up, &late);
	sChanged = 0;
	while (!sChanged && !late)
		g_main_context_iteration(NULL, TRUE);
	if (!late)
		g_source_remove(timer);
	return sChanged ? read_layout() : -1;
}

static int
mutter_request(const struct layout* want)
{
	guint32 serial;
	g_variant_get_child(sState, 0, "u", &serial);
	GVariantBuilder logical;
	g_variant_builder_init(&logical, G_VARIANT_TYPE("a(iiduba(ssa{sv}))"));
	for (int i = 0; i < want->count; i++) {
		const struct head* head = &want->heads[i];
		int width, height;
		const char* mode = monitor_mode(head->name, head, &width, &height);
		if (mode == NULL) {
			fprintf(stderr, "mutter: no monitor %s with a %dx%d mode\n", head->name,
				head->width, head->height);
			return -1;
		}
		g_variant_builder_add_parsed(&logical, "(%i, %i, 1.0, uint32 0, %b, [(%s, %s, @a{sv} {})])",
			head->x, head->y, i == 0, head->name, mode);
	}
	GVariant* reply = call("ApplyMonitorsConfig", g_variant_new("(uua(iiduba(ssa{sv}))@a{sv})",
		serial, 1, &logical, g_variant_new_array(G_VARIANT_TYPE("{sv}"), NULL, 0)));
	if (reply == NULL)
		return -1;
	g_variant_unref(reply);
	return 0;
}

const struct layout_reader mutter_reader = {"mutter", mutter_open, mutter_shown, mutter_wait,
	mutter_request};
