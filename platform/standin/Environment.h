// The stand-in's configuration, read from the SIM_* variables of the environment: which
// presentation, which card, where the settings live, the script and trace files, and the clock.
//
// Reading is pure (the variables come through a lookup, so tests need not touch the real
// environment); preparing the settings folder is the one step that changes the disk. Every
// failure comes back as one line that names the variable and says what is wrong.
#ifndef BIVISOR_STANDIN_ENVIRONMENT_H
#define BIVISOR_STANDIN_ENVIRONMENT_H

#include "card/CardProfile.h"

#include <functional>
#include <string>

namespace BPrivate {

struct SimEnvironment {
	// kWindowIfReachable: $DISPLAY names a display, but only connecting tells whether it can
	// be reached; headless when it cannot. kDesktop: every window a window of the X desktop.
	enum Display { kWindow, kWindowIfReachable, kDesktop, kHeadless } display = kHeadless;
	CardProfile card;			// the simulated card's, unless randr
	std::string cardPath;		// the profile's file; empty for a built-in profile
	// SIM_CARD=randr or randr:DISPLAY: the card of that X display's screen.
	bool randr = false;
	std::string randrDisplay;
	// SIM_CARD=wlroots, mutter or auto: the card of the session's compositor; auto is
	// settled by ChooseSessionCard before the card opens.
	enum SessionCard { kNoSessionCard, kWlroots, kMutter, kAutoCard } sessionCard
		= kNoSessionCard;
	std::string settingsFolder;
	std::string scriptPath;		// empty without a script
	std::string tracePath;		// empty without a trace
	bool virtualClock = false;	// sleeps return at once and move the clock on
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
