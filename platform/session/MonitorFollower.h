// The login step kept for the whole session: each time the set of connected monitors
// changes, the default saved for the new set is put on the screen, if one is saved. The
// layout is only ever set on such a change, so whatever the user sets while the monitors
// stay the same is left alone; and never while a test is under way on the screen (its
// program's guard holds the screen's test lock, and puts the screen back as it does for any
// change), since a set then would be undone by the test's end or undo it.
//
// It waits on the card's own connection and does nothing until the card tells of a change.
// Main thread.
#ifndef BIVISOR_SESSION_MONITOR_FOLLOWER_H
#define BIVISOR_SESSION_MONITOR_FOLLOWER_H

#include "card/Card.h"

#include <string>

namespace BPrivate {

// Sets the saved default as the login step does, then follows the monitors until the screen
// is gone (the session has ended): B_OK. B_NOT_SUPPORTED with why when the card cannot tell
// when its monitors change. `serverKey` names the screen's server, for its test lock.
status_t FollowMonitors(Card& card, const std::string& settingsFolder,
	const std::string& serverKey, std::string* why);

}	// namespace BPrivate

#endif
