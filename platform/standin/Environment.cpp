#include "Environment.h"

#include "support/InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace BPrivate {

namespace {

const char* const kDefaultCard = "dualhead-tv";
const char* const kAutoCard = "auto";


std::string
Variable(const VariableLookup& lookup, const char* name)
{
	const char* value = lookup(name);
	return value != nullptr ? value : "";
}


// Without SIM_DISPLAY a window is tried when $DISPLAY names a display; the window
// presentation finds out for itself whether it can really connect.
bool
ReadDisplay(const VariableLookup& lookup, SimEnvironment::Display* display, std::string* error)
{
	std::string value = Variable(lookup, "SIM_DISPLAY");
	if (value.empty()) {
		*display = Variable(lookup, "DISPLAY").empty()
			? SimEnvironment::kHeadless : SimEnvironment::kWindowIfReachable;
		return true;
	}
	if (value == "window" || value == "headless" || value == "desktop") {
		*display = value == "window" ? SimEnvironment::kWindow
			: value == "desktop" ? SimEnvironment::kDesktop : SimEnvironment::kHeadless;
		return true;
	}
	*error = "SIM_DISPLAY: \"" + value + "\" is none of window, desktop and headless";
	return false;
}


// A real card's name, or NAME:DISPLAY for a card that names its X display; null for any
// other value, which is a profile (a profile file of a card's name is reached as ./NAME).
const SessionCardType*
RealCardNamed(const std::string& value, bool* displayNamed, std::string* display)
{
	size_t colon = value.find(':');
	const SessionCardType* type = FindSessionCardType(value.substr(0, colon));
	*displayNamed = colon != std::string::npos;
	if (type == nullptr || (*displayNamed && !type->namesDisplay))
		return nullptr;
	*display = *displayNamed ? value.substr(colon + 1) : "";
	return type;
}


// A card that names its X display takes the one in $DISPLAY when SIM_CARD names none.
bool
ReadRealCard(const VariableLookup& lookup, const SessionCardType& type, bool displayNamed,
	std::string display, SimEnvironment* environment, std::string* error)
{
	std::string name = type.name;
	if (type.namesDisplay && !displayNamed)
		display = Variable(lookup, "DISPLAY");
	if (type.namesDisplay && display.empty()) {
		*error = displayNamed ? "SIM_CARD: " + name + ": no display after \"" + name + ":\""
			: "SIM_CARD: " + name + ": DISPLAY is not set; name the display as " + name
				+ ":DISPLAY";
		return false;
	}
	environment->realCard = &type;
	environment->realDisplay = display;
	return true;
}


bool
ReadCard(const VariableLookup& lookup, SimEnvironment* environment, std::string* error)
{
	std::string value = Variable(lookup, "SIM_CARD");
	bool displayNamed = false;
	std::string display;
	if (const SessionCardType* type = RealCardNamed(value, &displayNamed, &display))
		return ReadRealCard(lookup, *type, displayNamed, display, environment, error);
	if (value == kAutoCard) {
		environment->autoCard = true;
		return true;
	}
	std::string reason;
	if (LoadCardProfile(value.empty() ? kDefaultCard : value, &environment->card, &reason)) {
		CardProfile builtIn;
		if (!value.empty() && !GetBuiltInProfile(value, &builtIn))
			environment->cardPath = value;
		return true;
	}
	*error = "SIM_CARD: " + reason;
	return false;
}


bool
ReadSettingsFolder(const VariableLookup& lookup, std::string* folder, std::string* error)
{
	std::string value = Variable(lookup, "SIM_SETTINGS");
	std::string config = Variable(lookup, "XDG_CONFIG_HOME");
	std::string home = Variable(lookup, "HOME");
	if (!value.empty())
		*folder = value;
	else if (!config.empty())
		*folder = config + "/bivisor-sim";
	else if (!home.empty())
		*folder = home + "/.config/bivisor-sim";
	else {
		*error = "SIM_SETTINGS: not set, and neither XDG_CONFIG_HOME nor HOME is set to "
			"put the settings under";
		return false;
	}
	return true;
}


bool
ReadClock(const VariableLookup& lookup, bool* isVirtual, std::string* error)
{
	std::string value = Variable(lookup, "SIM_CLOCK");
	if (value.empty() || value == "real" || value == "virtual") {
		*isVirtual = value == "virtual";
		return true;
	}
	*error = "SIM_CLOCK: \"" + value + "\" is neither real nor virtual";
	return false;
}

}	// namespace


bool
ReadEnvironment(const VariableLookup& lookup, SimEnvironment* environment, std::string* error)
{
	SimEnvironment result;
	if (!ReadDisplay(lookup, &result.display, error)
		|| !ReadCard(lookup, &result, error)
		|| !ReadSettingsFolder(lookup, &result.settingsFolder, error)
		|| !ReadClock(lookup, &result.virtualClock, error))
		return false;
	// The real card's screen is the user's own desktop, so the windows go there too.
	if ((result.realCard != nullptr || result.autoCard) && Variable(lookup, "SIM_DISPLAY").empty())
		result.display = SimEnvironment::kDesktop;
	result.scriptPath = Variable(lookup, "SIM_SCRIPT");
	result.tracePath = Variable(lookup, "SIM_TRACE");
	*environment = std::move(result);
	return true;
}


bool
PrepareSettingsFolder(const std::string& folder, std::string* error)
{
	std::error_code code;
	if (std::filesystem::is_directory(folder, code))
		return true;
	if (std::filesystem::exists(folder, code)) {
		*error = "SIM_SETTINGS: " + folder + " is not a folder";
		return false;
	}
	if (!std::filesystem::create_directories(folder, code) && code) {
		*error = "SIM_SETTINGS: cannot create " + folder + ": " + code.message();
		return false;
	}
	return true;
}


bool
ReadScriptFile(const std::string& path, std::string* text, std::string* error)
{
	std::string reason;
	if (ReadInputFile(path, kScriptFileLimit, text, &reason))
		return true;
	*error = "SIM_SCRIPT: cannot read " + path + ": " + reason;
	return false;
}

}	// namespace BPrivate
