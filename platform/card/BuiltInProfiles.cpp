// The built-in card profiles. Each one is the default dual-head TV card with a few limits
// changed, and its mode list is what the card's own rules accept of the standard monitor
// timings, so a built-in card never lists a mode it would refuse.
#include "BuiltInProfiles.h"

#include "CardRules.h"
#include "support/ModeFlags.h"

#include <GraphicsDefs.h>

#include <cstring>

namespace BPrivate {

namespace {

constexpr uint32 kPositiveSyncs = B_POSITIVE_HSYNC | B_POSITIVE_VSYNC;

// The standard monitor timings (VESA DMT) from 640x480 to 1600x1200.
constexpr display_timing kStandardTimings[] = {
	{25175, 640, 656, 752, 800, 480, 490, 492, 525, 0},
	{31500, 640, 664, 704, 832, 480, 489, 492, 520, 0},
	{31500, 640, 656, 720, 840, 480, 481, 484, 500, 0},
	{36000, 640, 696, 752, 832, 480, 481, 484, 509, 0},
	{36000, 800, 824, 896, 1024, 600, 601, 603, 625, kPositiveSyncs},
	{40000, 800, 840, 968, 1056, 600, 601, 605, 628, kPositiveSyncs},
	{50000, 800, 856, 976, 1040, 600, 637, 643, 666, kPositiveSyncs},
	{49500, 800, 816, 896, 1056, 600, 601, 604, 625, kPositiveSyncs},
	{56250, 800, 832, 896, 1048, 600, 601, 604, 631, kPositiveSyncs},
	{65000, 1024, 1048, 1184, 1344, 768, 771, 777, 806, 0},
	{75000, 1024, 1048, 1184, 1328, 768, 771, 777, 806, 0},
	{78750, 1024, 1040, 1136, 1312, 768, 769, 772, 800, kPositiveSyncs},
	{94500, 1024, 1072, 1168, 1376, 768, 769, 772, 808, kPositiveSyncs},
	{108000, 1152, 1216, 1344, 1600, 864, 865, 868, 900, kPositiveSyncs},
	{108000, 1280, 1376, 1488, 1800, 960, 961, 964, 1000, kPositiveSyncs},
	{108000, 1280, 1328, 1440, 1688, 1024, 1025, 1028, 1066, kPositiveSyncs},
	{135000, 1280, 1296, 1440, 1688, 1024, 1025, 1028, 1066, kPositiveSyncs},
	{157500, 1280, 1344, 1504, 1728, 1024, 1025, 1028, 1072, kPositiveSyncs},
	{162000, 1600, 1664, 1856, 2160, 1200, 1201, 1204, 1250, kPositiveSyncs},
	{175500, 1600, 1664, 1856, 2160, 1200, 1201, 1204, 1250, kPositiveSyncs},
	{189000, 1600, 1664, 1856, 2160, 1200, 1201, 1204, 1250, kPositiveSyncs},
	{202500, 1600, 1664, 1856, 2160, 1200, 1201, 1204, 1250, kPositiveSyncs},
	{229500, 1600, 1664, 1856, 2160, 1200, 1201, 1204, 1250, kPositiveSyncs}
};

constexpr size_t kStartTiming = 9;	// 1024x768 at 60 Hz

constexpr uint32 kListedSpaces[] = {B_RGB32, B_RGB16, B_RGB15, B_CMAP8};

// A 21-inch monitor of the era: it syncs every listed timing, 1600x1200 at 85 Hz included.
constexpr MonitorLimits kLargeMonitor = {115, 160, 1600, 1200};

display_mode
ModeOf(const display_timing& timing, uint32 space)
{
	display_mode mode = {};
	mode.timing = timing;
	mode.space = space;
	mode.virtual_width = timing.h_display;
	mode.virtual_height = timing.v_display;
	return mode;
}

bool
SameTiming(const display_timing& a, const display_timing& b)
{
	return memcmp(&a, &b, sizeof(a)) == 0;
}

// The desktop of a listed mode spread over both heads, as a two-head driver lists it: twice
// the display wide, in the dual head mode.
display_mode
TwoHeadVariant(const display_mode& mode)
{
	display_mode wide = mode;
	wide.virtual_width = 2 * mode.timing.h_display;
	wide.flags = (wide.flags & ~kHeadModeMask) | kHeadModeDual;
	return wide;
}

// A mode set in a two-head mode is then found in the list by its virtual size, so a window
// opened on it shows it rather than falling back to another listed mode. The two-head
// variants come after every single-head mode, so that a resolution is first listed with
// its single-head desktop.
void
AddTwoHeadVariants(const CardProfile& profile, std::vector<display_mode>* modes)
{
	size_t singleCount = modes->size();
	for (size_t i = 0; i < singleCount; i++) {
		if (((*modes)[i].flags & kSecondHeadAvailable) == 0)
			continue;
		display_mode wide = TwoHeadVariant((*modes)[i]);
		if (ApplyCardRules(profile, &wide, &wide, &wide, nullptr) == B_OK)
			modes->push_back(wide);
	}
}

struct BuiltIn {
	const char* name;
	void (*adjust)(CardProfile* profile);
};

// The default: a dual-head card with a PAL and NTSC encoder wired to both heads.
void
DualHeadTv(CardProfile*)
{
}

// One head and no TV encoder.
void
SingleHead(CardProfile* profile)
{
	profile->secondary.present = false;
	profile->tv.present = false;
	profile->monitors.resize(1);
}

// Two heads and no TV encoder.
void
DualHead(CardProfile* profile)
{
	profile->tv.present = false;
}

// The encoder is wired to the primary head only; the card moves the TV there.
void
TvPrimary(CardProfile* profile)
{
	profile->tv.heads = TvEncoder::kPrimary;
}

// The encoder is wired to the secondary head only; in the single head mode the card drives
// the TV from the secondary head alone.
void
TvSecondary(CardProfile* profile)
{
	profile->tv.heads = TvEncoder::kSecondary;
}

// The encoder shows the desktop but has no video mode.
void
TvNoVideo(CardProfile* profile)
{
	profile->tv.video = false;
}

// The encoder has the video mode but cannot show the desktop.
void
TvNoDesktop(CardProfile* profile)
{
	profile->tv.desktop = false;
}

// The encoder does PAL only, while every capability probe asks for NTSC.
void
TvPalOnly(CardProfile* profile)
{
	profile->tv.ntsc = false;
}

// 8 MB of memory: the second head is available in fewer modes, and not in every depth of one
// resolution (1280x1024 spans two heads in 16 bits per pixel but not in 32).
void
EightMegabytes(CardProfile* profile)
{
	profile->memoryKB = 8192;
}

constexpr BuiltIn kBuiltIns[] = {
	{"dualhead-tv", DualHeadTv},
	{"singlehead", SingleHead},
	{"dualhead", DualHead},
	{"dualhead-tv-primary", TvPrimary},
	{"dualhead-tv-secondary", TvSecondary},
	{"dualhead-tv-novideo", TvNoVideo},
	{"dualhead-tv-nodesktop", TvNoDesktop},
	{"dualhead-tv-pal", TvPalOnly},
	{"dualhead-tv-8mb", EightMegabytes}
};

}	// namespace

std::vector<display_mode>
CardOwnModeList(const CardProfile& profile)
{
	std::vector<display_mode> modes;
	for (const display_timing& timing : kStandardTimings) {
		for (uint32 space : kListedSpaces) {
			display_mode mode = ModeOf(timing, space);
			if (ApplyCardRules(profile, &mode, &mode, &mode, nullptr) == B_OK)
				modes.push_back(mode);
		}
	}
	AddTwoHeadVariants(profile, &modes);
	return modes;
}

CardProfile
DualHeadTvLimits()
{
	CardProfile profile;
	profile.name = "dualhead-tv";
	profile.memoryKB = 32768;
	profile.primary = {true, 300000};
	profile.secondary = {true, 135000};
	profile.tv.present = true;
	profile.tv.pal = true;
	profile.tv.ntsc = true;
	profile.tv.desktop = true;
	profile.tv.video = true;
	profile.tv.heads = TvEncoder::kBoth;
	profile.tv.maxDesktopWidth = 1024;
	profile.tv.maxDesktopHeight = 768;
	profile.monitors = {kLargeMonitor, kLargeMonitor};
	return profile;
}


display_mode
CardStartMode(const CardProfile& profile)
{
	const display_timing& start = kStandardTimings[kStartTiming];
	for (const display_mode& mode : profile.modes) {
		if (SameTiming(mode.timing, start) && mode.space == B_RGB32)
			return mode;
	}
	if (!profile.modes.empty())
		return profile.modes.front();
	display_mode mode = ModeOf(start, B_RGB32);
	ApplyCardRules(profile, &mode, &mode, &mode, nullptr);
	return mode;
}

std::vector<std::string>
BuiltInProfileNames()
{
	std::vector<std::string> names;
	for (const BuiltIn& builtIn : kBuiltIns)
		names.push_back(builtIn.name);
	return names;
}

bool
GetBuiltInProfile(const std::string& name, CardProfile* profile)
{
	for (const BuiltIn& builtIn : kBuiltIns) {
		if (name != builtIn.name)
			continue;
		CardProfile result = DualHeadTvLimits();
		result.name = builtIn.name;
		builtIn.adjust(&result);
		result.modes = CardOwnModeList(result);
		result.current = CardStartMode(result);
		*profile = std::move(result);
		return true;
	}
	return false;
}

}	// namespace BPrivate
