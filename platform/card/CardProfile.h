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

// One entry of "answers": the first whose match fits a proposal decides.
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

// The built-in profiles: "dualhead-tv" (the default), "singlehead", "dualhead" and others.
std::vector<std::string> BuiltInProfileNames();
bool GetBuiltInProfile(const std::string& name, CardProfile* profile);

// Parses a profile; on failure returns false with one line saying what is wrong.
bool ParseCardProfile(const std::string& json, CardProfile* profile, std::string* error);
// A built-in name or the path of a JSON file; the error names the file.
bool LoadCardProfile(const std::string& nameOrPath, CardProfile* profile, std::string* error);

}	// namespace BPrivate

#endif
