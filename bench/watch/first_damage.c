/* Runs a program and times, from just before it is started, the first drawing into its main
 * top-level window: the first DAMAGE report for a window of the root that is not
 * override-redirect and is at least kMinSide pixels each way (a toolkit's small helper or
 * splash windows do not count). A second later it reads the program's peak resident size,
 * ends it with SIGTERM and prints "MICROSECONDS KIB END_MICROSECONDS", the last from the
 * signal to the program's end; the program's own output is dropped. Every program is
 * measured the same way, without a shell or a pipe between the event and the clock.
 *
 *   first_damage PROGRAM [ARGUMENT...]
 *
 * Exit status 1 when the X server has no DAMAGE extension or the program could not be
 * started, 2 when no window was drawn within kTimeoutSeconds. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

enum { kMinSide = 64, kTimeoutSeconds = 20, kSettleSeconds = 1 };

static long long
now_us(void)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

/* Peak resident size from /proc/PID/status, or -1. */
static long
peak_kib(pid_t pid)
{
	char path[64], line[256];
	long kib = -1;
	snprintf(path, sizeof(path), "/proc/%d/status", (int)pid);
	FILE* status = fopen(path, "r");
	if (status == NULL)
		return -1;
	while (fgets(line, sizeof(line), status) != NULL) {
		if (sscanf(line, "VmHWM: %ld kB", &kib) == 1)
			break;
	}
	fclose(status);
	return kib;
}

static pid_t
start(char** argv)
{
	pid_t pid = fork();
	if (pid == 0) {
		int quiet = open("/dev/null", O_WRONLY);
		dup2(quiet, STDOUT_FILENO);
		dup2(quiet, STDERR_FILENO);
		execvp(argv[0], argv);
		_exit(127);
	}
	return pid;
}

/* Watches a new child of the root for drawing, unless it is override-redirect. */
static void
watch_window(xcb_connection_t* connection, const xcb_create_notify_event_t* created)
{
	if (created->override_redirect)
		return;
	xcb_damage_create(connection, xcb_generate_id(connection), created->window,
		XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
	xcb_flush(connection);
}

/* The time of the first drawing into a watched window of the main window's size, or -1. */
static long long
wait_for_damage(xcb_connection_t* connection, uint8_t damage_event, long long deadline)
{
	struct pollfd fd = {xcb_get_file_descriptor(connection), POLLIN, 0};
	for (;;) {
		xcb_generic_event_t* event;
		while ((event = xcb_poll_for_event(connection)) != NULL) {
			uint8_t type = event->response_type & 0x7f;
			long long when = now_us();
			int drawn = 0;
			if (type == XCB_CREATE_NOTIFY)
				watch_window(connection, (xcb_create_notify_event_t*)event);
			else if (type == damage_event) {
				xcb_damage_notify_event_t* damage = (xcb_damage_notify_event_t*)event;
				drawn = damage->geometry.width >= kMinSide
					&& damage->geometry.height >= kMinSide;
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

int
main(int argc, char** argv)
{
	if (argc < 2) {
		fprintf(stderr, "usage: first_damage PROGRAM [ARGUMENT...]\n");
		return 1;
	}
	xcb_connection_t* connection = xcb_connect(NULL, NULL);
	if (xcb_connection_has_error(connection)) {
		fprintf(stderr, "first_damage: cannot connect to the X display\n");
		return 1;
	}
	uint8_t damage_event = damage_first_event(connection);
	if (damage_event == 0) {
		fprintf(stderr, "first_damage: the X server has no DAMAGE extension\n");
		return 1;
	}
	xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
	uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
	xcb_void_cookie_t selected = xcb_change_window_attributes_checked(connection, screen->root,
		XCB_CW_EVENT_MASK, &mask);
	free(xcb_request_check(connection, selected));

	long long started = now_us();
	pid_t pid = start(argv + 1);
	if (pid < 0) {
		perror("first_damage: fork");
		return 1;
	}
	long long drawn = wait_for_damage(connection, damage_event,
		started + kTimeoutSeconds * 1000000LL);
	int status = 0;
	long kib = -1;
	if (drawn >= 0) {
		sleep(kSettleSeconds);
		kib = peak_kib(pid);
	} else
		fprintf(stderr, "first_damage: %s drew no window within %d s\n", argv[1],
			kTimeoutSeconds);
	long long asked = now_us();
	kill(pid, SIGTERM);
	waitpid(pid, &status, 0);
	if (drawn >= 0)
		printf("%lld %ld %lld\n", drawn - started, kib, now_us() - asked);
	xcb_disconnect(connection);
	return drawn >= 0 ? 0 : 2;
}
