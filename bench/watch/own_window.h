/* What the watchers share: the clock, starting a program, its peak resident size, and the
 * first drawing after which one of its own top-level windows holds content.
 *
 * A window is the program's when the X server says (X-Resource) that its client is the
 * program or a process the program started, so a window manager's frames around it do not
 * count, and it must be at least kMinSide pixels each way, so a toolkit's small helper windows
 * do not either. After every DAMAGE report for such a window the watcher reads kSampleRows
 * rows spread over it: the window holds content once they hold more than one pixel value,
 * which a window's background, or a toolkit's blank first frame, does not. */
#ifndef BIVISOR_BENCH_OWN_WINDOW_H
#define BIVISOR_BENCH_OWN_WINDOW_H

#include <sys/types.h>
#include <xcb/xcb.h>

long long now_us(void);

/* Starts a program with its output dropped, after any NAME=VALUE words before its name,
 * which go into its environment as env(1) would put them, without a process of their own;
 * -1 when it cannot be. */
pid_t start_program(char** argv);

/* The peak resident sizes of a process and of every process below it, added up, in KiB. */
long family_peak_kib(pid_t pid);

struct own_windows {
	xcb_connection_t* connection;
	uint8_t damage_event;
	pid_t program;
};

/* Connects to $DISPLAY and watches the root's new children, before the program is started;
 * 0, or -1 with the reason on stderr. */
int own_windows_open(struct own_windows* windows);

/* The time of the first drawing that left a window of the program other than `skip` holding
 * content, or -1 by the deadline; the window and its size go to *window and *size. */
long long own_windows_wait(struct own_windows* windows, xcb_window_t skip, long long deadline,
	xcb_window_t* window, xcb_rectangle_t* size);

#endif
