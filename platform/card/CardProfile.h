// A card profile: what the simulated card is and how it answers, from JSON or built in.
// The format is the automation contract's (platform/automation/README.md).
#ifndef BIVISOR_CARD_CARD_PROFILE_H
#define BIVISOR_CARD_CARD_PROFILE_H

#include <Accelerant.h>
#include <SupportDefs.h>

#include <optional>
#include <string>
#include <vector>

namespace BPrivate {

struct HeadLimits {
	bool present = true;
	uint32 maxPixelClockKHz = 0;
};

struct TvEncoder {
	bool present = false;
	bool pal = false;
	bool ntsc = false;
	bool desktop = false;
	bool video = false;
	enum Heads { kBoth, kPrimary, kSecondary } heads = kBoth;
	uint16 maxDesktopWidth = 0;
	uint16 maxDesktopHeight = 0;
};

struct MonitorLimits {
	uint32 maxHKHz = 0;
	uint32 maxVHz = 0;
	uint16 maxWidth = 0;
	uint16 maxHeight = 0;
};

// One entry of "answers": the first whose match fits a proposal decides. The match is made
// against the record as the caller proposed it, before the card adjusted it; the card's
// answer is then changed in this order: the status replaced, flags_set or-ed in, flags_clear
// taken out, and the fields overwritten (a "flags" field therefore wins over both masks).
struct ProfileAnswer {
	std::vector<std::pair<std::string, uint32>> match;	// MODE keys and values
	std::optional<uint32> flagsAll;
	std::optional<uint32> flagsNone;
	std::optional<status_t> status;
	uint32 flagsSet = 0;
	uint32 flagsClear = 0;
	std::vector<std::pair<std::string, uint32>> fields;	// MODE keys to overwrite
};

struct CardFaults {
	enum ModeList { kNone, kError, kEmpty } modeList = kNone;
	bool getModeError = false;
	bool setModeRefuse = false;
};

struct CardProfile {
	std::string name;
	bool screenValid = true;
	uint32 memoryKB = 0;
	HeadLimits primary;
	HeadLimits secondary;
	TvEncoder tv;
	std::vector<MonitorLimits> monitors;	// per head: primary first
	std::vector<display_mode> modes;
	display_mode current = {};
	std::vector<ProfileAnswer> answers;
	CardFaults faults;
};

// The built-in profiles (each is documented where it is defined, BuiltInProfiles.cpp):
// "dualhead-tv" (the default), "singlehead", "dualhead", "dualhead-tv-primary",
// "dualhead-tv-secondary", "dualhead-tv-novideo", "dualhead-tv-nodesktop", "dualhead-tv-pal"
// and "dualhead-tv-8mb".
std::vector<std::string> BuiltInProfileNames();
bool GetBuiltInProfile(const std::string& name, CardProfile* profile);

// Parses a profile; on failure returns false with one line saying what is wrong, and leaves
// *profile as it was. Keys left out take the built-in dual-head TV card's values; without
// "modes" the list is the one the card's own limits accept, and without "current" the card
// starts in 1024x768 at 60 Hz in 32 bits per pixel when listed, else in the first listed mode.
bool ParseCardProfile(const std::string& json, CardProfile* profile, std::string* error);
// A built-in name or the path of a JSON file; the error names the file.
bool LoadCardProfile(const std::string& nameOrPath, CardProfile* profile, std::string* error);

}	// namespace BPrivate

#endif
