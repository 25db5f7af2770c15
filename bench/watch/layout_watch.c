/* Times a change of the screen layout from outside: from one outside event to the moment a
 * reader of the layout, itself outside the program that makes the change, first reads the
 * layout asked for. The event is one of
 *
 *   click DX DY PROGRAM...  PROGRAM is started; once its main window and then a second
 *                           window of its own hold content (own_window.h), the pointer
 *                           clicks that window's point DX,DY through XTEST (a person
 *                           answering a confirmation); the program is ended with SIGTERM
 *                           once the layout is read
 *   exec PROGRAM...         PROGRAM is started (a command-line tool); waited for after
 *   request                 the reader's own bare request, from this process, connected
 *   kill PROGRAM...         PROGRAM is started, and killed with SIGKILL once the layout
 *                           read is no longer the one asked for (it has set another, as a
 *                           test does): the time its guard takes to put the layout back
 *
 *   layout_watch READER HEAD... EVENT ...
 *
 * READER is randr, mutter or wayland (layout.h), each HEAD is NAME=WIDTHxHEIGHT+X+Y, and the
 * microseconds from the event to the layout read are printed. The layout must not be shown
 * before the event (with kill: once the program has changed it). Exit status 1 for a bad
 * command line or a reader that cannot start, 2 when the layout was not read within
 * kTimeoutSeconds. */
#include "layout.h"
#include "own_window.h"

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <xcb/xtest.h>

enum { kTimeoutSeconds = 20 };

static const struct layout_reader* const kReaders[] = {&randr_reader, &mutter_reader,
	&wayland_reader};

static const struct layout_reader*
find_reader(const char* name)
{
	for (size_t i = 0; i < sizeof(kReaders) / sizeof(kReaders[0]); i++) {
		if (strcmp(kReaders[i]->name, name) == 0)
			return kReaders[i];
	}
	return NULL;
}

static void
click(xcb_connection_t* connection, int x, int y)
{
	xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
	xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, (int16_t)x,
		(int16_t)y, 0);
	xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
	xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
	xcb_flush(connection);
}

/* Starts the program and clicks its second window's point once it holds content; the time
 * of the click, or -1. */
static long long
click_second_window(struct own_windows* windows, char** argv, int dx, int dy,
	long long deadline)
{
	windows->program = start_program(argv);
	if (windows->program < 0)
		return -1;
	xcb_window_t main_window, second;
	xcb_rectangle_t size;
	if (own_windows_wait(windows, XCB_NONE, deadline, &main_window, &size) < 0
		|| own_windows_wait(windows, main_window, deadline, &second, &size) < 0) {
		fprintf(stderr, "layout_watch: %s showed no second window\n", argv[0]);
		return -1;
	}
	xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(windows->connection)).data->root;
	xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
		windows->connection, xcb_translate_coordinates(windows->connection, second, root, 0, 0),
		NULL);
	if (place == NULL)
		return -1;
	long long when = now_us();
	click(windows->connection, place->dst_x + dx, place->dst_y + dy);
	free(place);
	return when;
}

/* Starts the program and kills it once the reader reads a layout other than `want`; the time
 * of the kill, or -1. */
static long long
kill_after_change(const struct layout_reader* reader, const struct layout* want, char** argv,
	pid_t* child, long long deadline)
{
	*child = start_program(argv);
	if (*child < 0)
		return -1;
	while (layout_shows(reader->shown(), want)) {
		if (reader->wait(deadline) != 0) {
			fprintf(stderr, "layout_watch: %s changed no layout\n", argv[0]);
			return -1;
		}
	}
	long long when = now_us();
	kill(*child, SIGKILL);
	return when;
}

/* Waits until the reader reads the layout; the time it did, or -1 at the deadline. */
static long long
wait_for_layout(const struct layout_reader* reader, const struct layout* want,
	long long deadline)
{
	while (!layout_shows(reader->shown(), want)) {
		if (reader->wait(deadline) != 0)
			return -1;
	}
	return now_us();
}

static int
usage(void)
{
	fprintf(stderr, "usage: layout_watch randr|mutter|wayland NAME=WxH+X+Y... "
		"click DX DY PROGRAM... | exec PROGRAM... | kill PROGRAM... | request\n");
	return 1;
}

int
main(int argc, char** argv)
{
	if (argc < 4)
		return usage();
	const struct layout_reader* reader = find_reader(argv[1]);
	struct layout want = {0, NULL};
	int next = 2;
	for (; next < argc && strchr(argv[next], '=') != NULL; next++) {
		struct head head;
		if (parse_head(argv[next], &head) != 0)
			return usage();
		layout_add(&want, head.name, head.width, head.height, head.x, head.y);
		free(head.name);
	}
	if (reader == NULL || want.count == 0 || next >= argc)
		return usage();
	const char* event = argv[next++];
	int clicking = strcmp(event, "click") == 0 && argc - next >= 3;
	int executing = strcmp(event, "exec") == 0 && argc - next >= 1;
	int killing = strcmp(event, "kill") == 0 && argc - next >= 1;
	if (!clicking && !executing && !killing && strcmp(event, "request") != 0)
		return usage();
	struct own_windows windows;
	if (reader->open() != 0 || (clicking && own_windows_open(&windows) != 0))
		return 1;
	if (!killing && layout_shows(reader->shown(), &want)) {
		fprintf(stderr, "layout_watch: the screen shows that layout already\n");
		return 1;
	}
	long long deadline = now_us() + kTimeoutSeconds * 1000000LL;
	long long started = -1;
	pid_t child = -1;
	if (clicking) {
		started = click_second_window(&windows, argv + next + 2, atoi(argv[next]),
			atoi(argv[next + 1]), deadline);
		child = windows.program;
	} else if (killing) {
		started = kill_after_change(reader, &want, argv + next, &child, deadline);
	} else if (executing) {
		started = now_us();
		child = start_program(argv + next);
	} else {
		started = now_us();
		if (reader->request(&want) != 0)
			started = -1;
	}
	long long read = started >= 0 ? wait_for_layout(reader, &want, deadline) : -1;
	if (child > 0) {
		if (clicking)
			kill(child, SIGTERM);
		waitpid(child, NULL, 0);
	}
	if (read < 0) {
		fprintf(stderr, "layout_watch: the layout was not read within %d s\n", kTimeoutSeconds);
		return 2;
	}
	printf("%lld\n", read - started);
	return 0;
}
