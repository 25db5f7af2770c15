// Putting the default saved for the monitors connected now on a real screen, as the login
// step does at the start of a session and its follower each time the monitors change. A
// session has no workspace of its own to remember, so the default is the first
// workspace's, the one the platform starts in. Main thread.
#ifndef BIVISOR_SESSION_SAVED_DEFAULT_H
#define BIVISOR_SESSION_SAVED_DEFAULT_H

#include "card/Card.h"

#include <string>

namespace BPrivate {

enum class SavedDefaultOutcome {
	kNoneSaved,			// nothing is saved for these monitors; the screen is left as it is
	kShownAlready,		// the screen shows exactly the saved layout
	kSet,
	kRefused,			// the screen refused it; *error says why
	kUnusableSettings	// the settings folder cannot be used; *error says why
};

// Reads the stored defaults from `settingsFolder` for the card's monitors now and sets the
// saved one unless the screen shows exactly its layout already. A stored file that cannot be
// read is one warning line on stderr and counts as nothing saved.
SavedDefaultOutcome PutSavedDefault(Card& card, const std::string& settingsFolder,
	std::string* error);

}	// namespace BPrivate

#endif
