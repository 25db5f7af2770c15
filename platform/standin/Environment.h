// The stand-in's configuration, read from the SIM_* variables of the environment: which
// presentation, which card, where the settings live, the script and trace files, and the clock.
//
// Reading is pure (the variables come through a lookup, so tests need not touch the real
// environment); preparing the settings folder is the one step that changes the disk. Every
// failure comes back as one line that names the variable and says what is wrong.
#ifndef BIVISOR_STANDIN_ENVIRONMENT_H
#define BIVISOR_STANDIN_ENVIRONMENT_H

#include "card/CardProfile.h"
#include "card/SessionCards.h"

#include <functional>
#include <string>

namespace BPrivate {

struct SimEnvironment {
	// kWindowIfReachable: $DISPLAY names a display, but only connecting tells whether it can
	// be reached; headless when it cannot. kDesktop: every window a window of the X desktop.
	enum Display { kWindow, kWindowIfReachable, kDesktop, kHeadless } display = kHeadless;
	CardProfile card;			// the simulated card's, unless a real card is named
	std::string cardPath;		// the profile's file; empty for a built-in profile
	// SIM_CARD naming a real screen's card (randr or randr:DISPLAY, wlroots, mutter, kwin):
	// its row; null for the simulated card. SIM_CARD=auto leaves it null until
	// SettleAutoCard makes it the card the session offers.
	const SessionCardType* realCard = nullptr;
	bool autoCard = false;
	// The X display SIM_CARD named for a card that names one; empty for the session's own.
	std::string realDisplay;
	std::string settingsFolder;
	std::string scriptPath;		// empty without a script
	std::string tracePath;		// empty without a trace
	bool virtualClock = false;	// sleeps return at once and move the clock on
	// Why a session's screen cannot be set, when SIM_CARD=auto found nothing to set it
	// through: the card is then one without a valid screen, and the user is told this.
	std::string cardNote;
};

// Returns the value of a variable, or null when it is not set.
typedef std::function<const char*(const char* name)> VariableLookup;

// An empty variable counts as unset. False with the reason when a variable is unusable.
bool ReadEnvironment(const VariableLookup& lookup, SimEnvironment* environment,
	std::string* error);
// Creates the settings folder (and its parents) when it is missing.
bool PrepareSettingsFolder(const std::string& folder, std::string* error);
// The text of the script file, or false with the reason.
bool ReadScriptFile(const std::string& path, std::string* text, std::string* error);

}	// namespace BPrivate

#endif
