// Writes the generated part of the fuzz corpora: the built-in card profiles as JSON, the
// default card's modes as MODE objects, and settings files that store them, each also cut off
// half way. Run by hand when the formats change (README.md beside this file); its output is
// committed under corpus/, next to the inputs written by hand.
#include "card/CardProfile.h"
#include "support/ModeJson.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace BPrivate;

namespace {

std::filesystem::path sRoot;

// Every seed goes in whole and cut off half way, the commonest corruption of a file.
void
Write(const std::string& target, const std::string& name, const std::string& text)
{
	std::filesystem::path folder = sRoot / target;
	std::filesystem::create_directories(folder);
	std::ofstream(folder / ("seed-" + name)) << text;
	std::ofstream(folder / ("seed-" + name + "-cut")) << text.substr(0, text.size() / 2);
}

nlohmann::json
HeadsName(TvEncoder::Heads heads)
{
	switch (heads) {
		case TvEncoder::kPrimary:
			return "primary";
		case TvEncoder::kSecondary:
			return "secondary";
		default:
			return "both";
	}
}

nlohmann::json
TvToJson(const TvEncoder& tv)
{
	nlohmann::json standards = nlohmann::json::array();
	if (tv.pal)
		standards.push_back("PAL");
	if (tv.ntsc)
		standards.push_back("NTSC");
	return {{"present", tv.present}, {"standards", standards}, {"desktop", tv.desktop},
		{"video", tv.video}, {"heads", HeadsName(tv.heads)},
		{"max_desktop", {tv.maxDesktopWidth, tv.maxDesktopHeight}}};
}

// The limits of a profile, and the first `modeCount` of its modes with the current mode.
nlohmann::json
ProfileToJson(const CardProfile& profile, size_t modeCount)
{
	nlohmann::json monitors = nlohmann::json::array();
	for (const MonitorLimits& monitor : profile.monitors) {
		monitors.push_back({{"max_h_khz", monitor.maxHKHz}, {"max_v_hz", monitor.maxVHz},
			{"max", {monitor.maxWidth, monitor.maxHeight}}});
	}
	nlohmann::json modes = nlohmann::json::array();
	for (size_t i = 0; i < modeCount && i < profile.modes.size(); i++)
		modes.push_back(ModeToJson(profile.modes[i]));
	return {{"name", profile.name}, {"screen_valid", profile.screenValid},
		{"memory_kb", profile.memoryKB},
		{"primary", {{"max_pixel_clock_khz", profile.primary.maxPixelClockKHz}}},
		{"secondary", {{"present", profile.secondary.present},
			{"max_pixel_clock_khz", profile.secondary.maxPixelClockKHz}}},
		{"tv", TvToJson(profile.tv)}, {"monitors", monitors}, {"modes", modes},
		{"current", ModeToJson(profile.current)}};
}

void
WriteProfiles()
{
	for (const std::string& name : BuiltInProfileNames()) {
		CardProfile profile;
		GetBuiltInProfile(name, &profile);
		Write("card_profile", name + ".json", ProfileToJson(profile, 3).dump(1, '\t'));
	}
}

void
WriteModesAndSettings()
{
	CardProfile profile;
	GetBuiltInProfile("dualhead-tv", &profile);
	const display_mode& first = profile.modes.front();
	const display_mode& last = profile.modes.back();
	Write("mode_json", "current.json", ModeToJson(profile.current).dump());
	Write("mode_json", "first.json", ModeToJson(first).dump(1, '\t'));
	Write("mode_json", "last.json", ModeToJson(last).dump());
	nlohmann::json settings = {{"version", 1}, {"workspaces",
		{ModeToJson(profile.current), nullptr, ModeToJson(first), ModeToJson(last)}}};
	Write("stored_defaults", "workspaces.json", settings.dump(1, '\t') + "\n");
}

}	// namespace

int
main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
		return 2;
	}
	sRoot = argv[1];
	WriteProfiles();
	WriteModesAndSettings();
	return 0;
}
