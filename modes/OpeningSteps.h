// The steps the settings window takes once, as it opens: whether its first working list and
// the first refresh of its head-mode selector are still to come. The first list is built while the window is constructed and keeps the mode in force;
// the first refresh posts the head mode, so that the picture panel opens matching the screen.
//
// The window owns one. It is used on the main thread while the window is built and on the
// window's own thread after that, never on both at once, so it needs no lock.
#ifndef BIVISOR_MODES_OPENING_STEPS_H
#define BIVISOR_MODES_OPENING_STEPS_H

#include <Accelerant.h>
#include <SupportDefs.h>

class OpeningSteps {
public:
	OpeningSteps();

	// The pending mode after the working list has been rebuilt: kept on the first build, which
	// must show the mode in use, and the list's first entry after every later one. An empty
	// list has no first entry, so the pending mode is kept then too.
	void AdoptFirstMode(const display_mode* modeList, uint32 modeCount, display_mode* pending);

	// Whether a refresh of the head-mode selector posts the head mode it shows: always for a
	// mode without a second head, whose single head narrows the panel, and otherwise only on
	// the first refresh.
	bool PostsHeadMode(uint32 flags);

private:
	bool startup;
	bool first_run;
};

// The head mode the selector shows for a mode's flags: the mode's own, or single where the
// mode cannot drive a second head.
uint32 SelectorHeadMode(uint32 flags);

#endif
