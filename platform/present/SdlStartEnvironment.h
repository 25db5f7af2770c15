// SDL connects to the session bus as it starts. Without one, libdbus "autolaunches" a bus:
// it forks dbus-launch, which leaves a dbus-daemon for the X display running after the
// program has ended, and the start-up pays for it. While a NoBusAutolaunch lives, a process
// that has no session bus holds the address "disabled:", which libdbus refuses at once, and
// SDL, once refused, does not try again; when it goes the variable goes too, so whatever the
// program might start later gets the user's environment as it was.
//
// Made on the main thread before the program starts any other thread, since adding a
// variable may move the environment under a reader; destroyed after SDL has started, on the
// thread that started it. The variable added is the environment's last entry, so taking it
// away moves no other entry under a thread that reads one meanwhile.
#ifndef BIVISOR_PRESENT_NO_BUS_AUTOLAUNCH_H
#define BIVISOR_PRESENT_NO_BUS_AUTOLAUNCH_H

namespace BPrivate {

class NoBusAutolaunch {
public:
	// Does nothing unless `active` and the process has no session bus address.
	explicit NoBusAutolaunch(bool active);
	~NoBusAutolaunch();
	NoBusAutolaunch(const NoBusAutolaunch&) = delete;
	NoBusAutolaunch& operator=(const NoBusAutolaunch&) = delete;

private:
	bool fSet = false;
};

}	// namespace BPrivate

#endif
