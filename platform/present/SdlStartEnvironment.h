// The environment SDL starts in, for the window display. Two of the libraries it starts
// read variables of their own there:
// - SDL connects to the session bus as it starts. Without one, libdbus "autolaunches" a
//   bus: it forks dbus-launch, which leaves a dbus-daemon for the X display running after
//   the program has ended, and the start-up pays for it. A process that has no session bus
//   holds the address "disabled:", which libdbus refuses at once, and SDL, once refused,
//   does not try again.
// - Xlib reads the compose table of the locale (half a megabyte of text for UTF-8 locales)
//   when SDL opens its input method, one character at a time, at every start; in a process
//   with threads each character costs a lock, about 9 ms in all. The platform has nothing
//   to type into, and the desktop display takes keys as their keysyms' characters with no
//   compose sequences, so the window display does the same: $XCOMPOSEFILE names an empty
//   table (/dev/null), unless the user named one.
// While a SdlStartEnvironment lives, the variables the user has not set are set; when it
// goes they go too, so that whatever the program might start later gets the user's
// environment as it was.
//
// Made on the main thread before the program starts any other thread, since adding a
// variable may move the environment under a reader; destroyed after SDL has started, on the
// thread that started it. The variables added are the environment's last entries and are
// taken away last first, so taking them away moves no other entry under a thread that reads
// one meanwhile.
#ifndef BIVISOR_PRESENT_SDL_START_ENVIRONMENT_H
#define BIVISOR_PRESENT_SDL_START_ENVIRONMENT_H

#include <string>
#include <vector>

namespace BPrivate {

class SdlStartEnvironment {
public:
	// Does nothing unless `active`.
	explicit SdlStartEnvironment(bool active);
	~SdlStartEnvironment();
	SdlStartEnvironment(const SdlStartEnvironment&) = delete;
	SdlStartEnvironment& operator=(const SdlStartEnvironment&) = delete;

private:
	void _Set(const char* variable, const std::string& value);

	std::vector<const char*> fSet;		// in the order they were set
};

}	// namespace BPrivate

#endif
