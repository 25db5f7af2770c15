/* A screen layout as the layout watcher compares it, and the readers that take one from
 * outside the program that sets it: an X server's RandR, mutter's display configuration, a
 * Wayland compositor's outputs. A reader also makes the bare request for a layout, in
 * its own process, already connected: the floor of any program that sets one.
 *
 * A layout names the heads that matter, each with the size of the mode it shows and its
 * place; a head shows it when it is lit in that mode at that place. Heads it does not name
 * are not compared. */
#ifndef BIVISOR_BENCH_LAYOUT_H
#define BIVISOR_BENCH_LAYOUT_H

struct head {
	char* name;
	int width, height, x, y;
};

struct layout {
	int count;
	struct head* heads;
};

/* Parses "NAME=WIDTHxHEIGHT+X+Y" into *head; 0, or -1 for anything else. */
int parse_head(const char* text, struct head* head);

/* Whether `shown` (lit heads only) shows every head of `want` as it says. */
int layout_shows(const struct layout* shown, const struct layout* want);

/* Adds a lit head to a layout, the name copied. */
void layout_add(struct layout* layout, const char* name, int width, int height, int x, int y);

void layout_clear(struct layout* layout);

struct layout_reader {
	const char* name;
	/* Connects and reads the layout in force; 0, or -1 with the reason on stderr. */
	int (*open)(void);
	/* The layout read last. */
	const struct layout* (*shown)(void);
	/* Waits for the next change and reads the layout again; 0, or -1 at the deadline (a
	 * time of now_us()) or on a lost connection. */
	int (*wait)(long long deadline);
	/* Sends the bare request for `want` and returns once it is sent; 0, or -1 with the reason
	 * on stderr. */
	int (*request)(const struct layout* want);
};

extern const struct layout_reader randr_reader;
extern const struct layout_reader mutter_reader;
extern const struct layout_reader wayland_reader;

#endif
