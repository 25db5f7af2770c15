/* Runs a program and times, from just before it is started, the first drawing after which
 * one of its own top-level windows holds content (own_window.h says which windows count and
 * what content is). A second later it reads the peak resident size of the program and of
 * every process it started (a guard, a helper), ends the program with SIGTERM and prints
 * "MICROSECONDS KIB END_MICROSECONDS WIDTHxHEIGHT": the third from the signal to the
 * program's end, the last the size of the window that held content; the program's own
 * output is dropped. Every program is measured the same way, without a shell or a pipe
 * between the event and the clock.
 *
 *   first_damage [NAME=VALUE...] PROGRAM [ARGUMENT...]
 *
 * Exit status 1 when the X server lacks DAMAGE or X-Resource 1.2, or the program could not be
 * started, 2 when no window of the program held content within kTimeoutSeconds. */
#include "own_window.h"

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

enum { kTimeoutSeconds = 20, kSettleSeconds = 1 };

int
main(int argc, char** argv)
{
	if (argc < 2) {
		fprintf(stderr, "usage: first_damage [NAME=VALUE...] PROGRAM [ARGUMENT...]\n");
		return 1;
	}
	struct own_windows windows;
	if (own_windows_open(&windows) != 0)
		return 1;
	long long started = now_us();
	windows.program = start_program(argv + 1);
	if (windows.program < 0) {
		perror("first_damage: fork");
		return 1;
	}
	xcb_window_t window;
	xcb_rectangle_t size = {0, 0, 0, 0};
	long long drawn = own_windows_wait(&windows, XCB_NONE,
		started + kTimeoutSeconds * 1000000LL, &window, &size);
	int status = 0;
	long kib = -1;
	if (drawn >= 0) {
		sleep(kSettleSeconds);
		kib = family_peak_kib(windows.program);
	} else
		fprintf(stderr, "first_damage: no window of %s held content within %d s\n", argv[1],
			kTimeoutSeconds);
	long long asked = now_us();
	kill(windows.program, SIGTERM);
	waitpid(windows.program, &status, 0);
	if (drawn >= 0)
		printf("%lld %ld %lld %dx%d\n", drawn - started, kib, now_us() - asked, size.width,
			size.height);
	xcb_disconnect(windows.connection);
	return drawn >= 0 ? 0 : 2;
}
