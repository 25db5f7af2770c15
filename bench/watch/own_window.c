#include "own_window.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/res.h>

enum { kMinSide = 64, kSampleRows = 16 };

long long
now_us(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

/* The parent of a process, or 0 when it has gone. */
static pid_t
parent_of(pid_t pid)
{
	char path[64];
	snprintf(path, sizeof(path), "/proc/%d/stat", (int)pid);
	FILE* stat = fopen(path, "r");
	if (stat == NULL)
		return 0;
	int parent = 0;
	/* The command name may hold spaces and parentheses: the fields go on after the last ')'. */
	char* line = NULL;
	size_t size = 0;
	if (getline(&line, &size, stat) > 0) {
		char* end = strrchr(line, ')');
		if (end == NULL || sscanf(end + 1, " %*c %d", &parent) != 1)
			parent = 0;
	}
	free(line);
	fclose(stat);
	return parent;
}

static int
descends_from(pid_t pid, pid_t ancestor)
{
	while (pid > 1) {
		if (pid == ancestor)
			return 1;
		pid = parent_of(pid);
	}
	return 0;
}

/* Peak resident size from /proc/PID/status, or 0. */
static long
peak_kib(pid_t pid)
{
	char path[64], line[256];
	long kib = 0;
	snprintf(path, sizeof(path), "/proc/%d/status", (int)pid);
	FILE* status = fopen(path, "r");
	if (status == NULL)
		return 0;
	while (fgets(line, sizeof(line), status) != NULL) {
		if (sscanf(line, "VmHWM: %ld kB", &kib) == 1)
			break;
	}
	fclose(status);
	return kib;
}

/* The peak resident sizes of a process and of every process below it, added up. */
long
family_peak_kib(pid_t pid)
{
	long kib = peak_kib(pid);
	DIR* proc = opendir("/proc");
	if (proc == NULL)
		return kib;
	struct dirent* entry;
	while ((entry = readdir(proc)) != NULL) {
		pid_t other = (pid_t)atoi(entry->d_name);
		if (other > 0 && other != pid && descends_from(other, pid))
			kib += peak_kib(other);
	}
	closedir(proc);
	return kib;
}

pid_t
start_program(char** argv)
{
	pid_t pid = fork();
	if (pid == 0) {
		int quiet = open("/dev/null", O_WRONLY);
		dup2(quiet, STDOUT_FILENO);
		dup2(quiet, STDERR_FILENO);
		for (; *argv != NULL && strchr(*argv, '=') != NULL; argv++)
			putenv(*argv);
		if (*argv != NULL)
			execvp(argv[0], argv);
		_exit(127);
	}
	return pid;
}

/* The process of the client that made a window, or 0 when the server cannot tell. */
static pid_t
owner_of(xcb_connection_t* connection, xcb_window_t window)
{
	xcb_res_client_id_spec_t wanted = {window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
	xcb_res_query_client_ids_reply_t* reply = xcb_res_query_client_ids_reply(connection,
		xcb_res_query_client_ids(connection, 1, &wanted), NULL);
	if (reply == NULL)
		return 0;
	pid_t pid = 0;
	xcb_res_client_id_value_iterator_t ids = xcb_res_query_client_ids_ids_iterator(reply);
	if (ids.rem > 0 && xcb_res_client_id_value_value_length(ids.data) == 1)
		pid = (pid_t)*xcb_res_client_id_value_value(ids.data);
	free(reply);
	return pid;
}

/* Watches a new child of the root for drawing when the program made it. The last process
 * found outside the program (the window manager, framing each window) is remembered, so that
 * its windows cost one question to the server and no walk up the process tree. */
static void
watch_window(xcb_connection_t* connection, const xcb_create_notify_event_t* created,
	pid_t program)
{
	static pid_t outsider = -1;
	if (created->override_redirect)
		return;
	pid_t owner = owner_of(connection, created->window);
	if (owner == outsider)
		return;
	if (!descends_from(owner, program)) {
		outsider = owner;
		return;
	}
	xcb_damage_create(connection, xcb_generate_id(connection), created->window,
		XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
	xcb_flush(connection);
}

/* Whether rows spread over a window hold more than one pixel value. */
static int
holds_content(xcb_connection_t* connection, xcb_window_t window, int width, int height)
{
	xcb_get_image_cookie_t rows[kSampleRows];
	for (int i = 0; i < kSampleRows; i++) {
		rows[i] = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
			(int16_t)((i * 2 + 1) * height / (kSampleRows * 2)), (uint16_t)width, 1, ~0u);
	}
	int seen = 0, varied = 0;
	uint32_t first = 0;
	for (int i = 0; i < kSampleRows; i++) {
		xcb_get_image_reply_t* image = xcb_get_image_reply(connection, rows[i], NULL);
		if (image == NULL)
			continue;
		const uint8_t* data = xcb_get_image_data(image);
		int bytes = xcb_get_image_data_length(image);
		for (int at = 0; !varied && at + 4 <= bytes; at += 4) {
			uint32_t pixel;
			memcpy(&pixel, data + at, 4);
			pixel &= 0xffffff;
			if (!seen)
				first = pixel, seen = 1;
			varied = pixel != first;
		}
		free(image);
	}
	return varied;
}

/* Takes a damage report: the drawing so far is subtracted, so that later drawing is reported
 * again, and the window is looked at. */
static int
drawn_with_content(xcb_connection_t* connection, const xcb_damage_notify_event_t* damage)
{
	if (damage->geometry.width < kMinSide || damage->geometry.height < kMinSide)
		return 0;
	xcb_damage_subtract(connection, damage->damage, XCB_NONE, XCB_NONE);
	return holds_content(connection, damage->drawable, damage->geometry.width,
		damage->geometry.height);
}

long long
own_windows_wait(struct own_windows* windows, xcb_window_t skip, long long deadline,
	xcb_window_t* window, xcb_rectangle_t* size)
{
	xcb_connection_t* connection = windows->connection;
	struct pollfd fd = {xcb_get_file_descriptor(connection), POLLIN, 0};
	for (;;) {
		xcb_generic_event_t* event;
		while ((event = xcb_poll_for_event(connection)) != NULL) {
			uint8_t type = event->response_type & 0x7f;
			long long when = now_us();
			int drawn = 0;
			if (type == XCB_CREATE_NOTIFY)
				watch_window(connection, (xcb_create_notify_event_t*)event, windows->program);
			else if (type == windows->damage_event) {
				xcb_damage_notify_event_t* damage = (xcb_damage_notify_event_t*)event;
				drawn = damage->drawable != skip && drawn_with_content(connection, damage);
				*window = damage->drawable;
				*size = damage->geometry;
			}
			free(event);
			if (drawn)
				return when;
		}
		if (xcb_connection_has_error(connection))
			return -1;
		long long left = deadline - now_us();
		if (left <= 0)
			return -1;
		if (poll(&fd, 1, (int)(left / 1000) + 1) < 0 && errno != EINTR)
			return -1;
	}
}


static uint8_t
damage_first_event(xcb_connection_t* connection)
{
	const xcb_query_extension_reply_t* extension =
		xcb_get_extension_data(connection, &xcb_damage_id);
	if (extension == NULL || !extension->present)
		return 0;
	free(xcb_damage_query_version_reply(connection,
		xcb_damage_query_version(connection, 1, 1), NULL));
	return extension->first_event + XCB_DAMAGE_NOTIFY;
}

static int
has_client_pids(xcb_connection_t* connection)
{
	const xcb_query_extension_reply_t* extension =
		xcb_get_extension_data(connection, &xcb_res_id);
	if (extension == NULL || !extension->present)
		return 0;
	xcb_res_query_version_reply_t* version = xcb_res_query_version_reply(connection,
		xcb_res_query_version(connection, 1, 2), NULL);
	int enough = version != NULL
		&& (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
	free(version);
	return enough;
}



int
own_windows_open(struct own_windows* windows)
{
	xcb_connection_t* connection = xcb_connect(NULL, NULL);
	if (xcb_connection_has_error(connection)) {
		fprintf(stderr, "cannot connect to the X display\n");
		return -1;
	}
	uint8_t damage_event = damage_first_event(connection);
	if (damage_event == 0 || !has_client_pids(connection)) {
		fprintf(stderr, "the X server lacks DAMAGE or X-Resource 1.2\n");
		xcb_disconnect(connection);
		return -1;
	}
	xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
	uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
	xcb_void_cookie_t selected = xcb_change_window_attributes_checked(connection, screen->root,
		XCB_CW_EVENT_MASK, &mask);
	free(xcb_request_check(connection, selected));
	windows->connection = connection;
	windows->damage_event = damage_event;
	windows->program = 0;
	return 0;
}
