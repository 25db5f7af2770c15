// The card as the program meets it: its capability probes, its TV list builds, and the answers
// a profile adds on top. The probes and the builder are the program's own.
#include "modes/CheckMode.h"
#include "modes/ModeFlags.h"
#include "modes/ModeListBuilder.h"
#include "modes/Probes.h"
#include "modes/TimingTables.h"
#include "platform/card/SimulatedCard.h"

#include "CardFixtures.h"

#include <GraphicsDefs.h>

#include <gtest/gtest.h>

#include <vector>

namespace BPrivate {
namespace {

status_t
Propose(const SimulatedCard& card, display_mode* mode)
{
	display_mode limits = *mode;
	return card.ProposeMode(mode, &limits, &limits);
}

uint32
Answer(const SimulatedCard& card, display_mode mode)
{
	Propose(card, &mode);
	return mode.flags;
}

TEST(CardProbeTest, DefaultCardAnswersEveryProbe)
{
	SimulatedCard card(BuiltIn("dualhead-tv"));
	EXPECT_EQ(Answer(card, ProbeMode(dt_mode_list[0], DESKTOP_TV_PROBE)), 0xD40u);
	EXPECT_EQ(Answer(card, ProbeMode(vtn_mode_list[0], VIDEO_TV_SECONDARY_PROBE)), 0x1D40u);
	EXPECT_EQ(Answer(card, ProbeMode(vtn_mode_list[0], VIDEO_TV_PRIMARY_PROBE)), 0x3D00u);
	EXPECT_EQ(Answer(card, ProbeMode(vtn_mode_list[0], TV_HEAD_PROBE)), 0x3D40u);
}

// What the Output and TV-head menus become on each card, by the program's rules: the desktop
// items need the desktop probe and some video probe, the video items some video probe; in the
// two-head modes the TV-head menu is enabled when the card keeps the TV on the primary head;
// in the single head mode the head is the one the card chooses for the TV.
struct Menus {
	bool desktopItems;
	bool videoItems;
	bool headMenuInTwoHeadModes;
	int32 singleHeadTvHead;
};

Menus
MenusOf(const SimulatedCard& card)
{
	bool desktop = Answer(card, ProbeMode(dt_mode_list[0], DESKTOP_TV_PROBE)) & TV_SUPPORTED;
	bool video = (Answer(card, ProbeMode(vtn_mode_list[0], VIDEO_TV_SECONDARY_PROBE))
		| Answer(card, ProbeMode(vtn_mode_list[0], VIDEO_TV_PRIMARY_PROBE))) & TV_SUPPORTED;
	bool headMenu = Answer(card, ProbeMode(vtn_mode_list[0], TV_HEAD_PROBE)) & TV_ON_PRIMARY;
	display_mode pending = desktop ? dt_mode_list[0] : vtn_mode_list[0];
	pending.space = B_RGB32;
	CheckMode(&pending, desktop ? OUTPUT_DESKTOP_NTSC : OUTPUT_VIDEO_NTSC, 1);
	pending.flags &= ~uint32(TV_ON_PRIMARY);
	int32 tvHead = Answer(card, pending) & TV_ON_PRIMARY ? 0 : 1;
	return {desktop && video, video, headMenu, tvHead};
}

TEST(CardProbeTest, MenusEachBuiltInGives)
{
	struct Case {
		const char* profile;
		Menus menus;
	};
	const Case cases[] = {
		{"dualhead-tv", {true, true, true, 0}},
		{"dualhead-tv-8mb", {true, true, true, 0}},
		{"dualhead-tv-primary", {true, true, true, 0}},
		{"dualhead-tv-secondary", {true, true, false, 1}},
		{"dualhead-tv-nodesktop", {false, true, true, 0}},
		{"dualhead-tv-novideo", {false, false, false, 0}},
		{"dualhead-tv-pal", {false, false, false, 0}},
		{"dualhead", {false, false, false, 0}},
		{"singlehead", {false, false, false, 0}}
	};
	for (const Case& test : cases) {
		Menus menus = MenusOf(SimulatedCard(BuiltIn(test.profile)));
		EXPECT_EQ(menus.desktopItems, test.menus.desktopItems) << test.profile;
		EXPECT_EQ(menus.videoItems, test.menus.videoItems) << test.profile;
		// Without a TV output the TV-head menu is never shown, so its state does not matter.
		if (!menus.videoItems)
			continue;
		EXPECT_EQ(menus.headMenuInTwoHeadModes, test.menus.headMenuInTwoHeadModes)
			<< test.profile;
		EXPECT_EQ(menus.singleHeadTvHead, test.menus.singleHeadTvHead) << test.profile;
	}
}

std::vector<display_mode>
TvList(const SimulatedCard& card, int32 outputType)
{
	std::vector<display_mode> list(ModeArrayCapacity(0));
	uint32 count = BuildModeList(outputType, nullptr, 0,
		[&card](display_mode* mode) { return Propose(card, mode); }, list.data());
	list.resize(count);
	return list;
}

TEST(CardProbeTest, TvListsTheCardsKeep)
{
	CardProfile smallTv;
	std::string error;
	ASSERT_TRUE(ParseCardProfile(R"({"name": "small-tv", "tv": {"max_desktop": [800, 600]}})",
		&smallTv, &error)) << error;
	struct Case {
		const char* profile;
		CardProfile card;
		uint32 counts[4];	// desktop PAL, desktop NTSC, video PAL, video NTSC
	};
	const Case cases[] = {
		{"dualhead-tv", BuiltIn("dualhead-tv"), {64, 64, 16, 16}},
		{"dualhead-tv-secondary", BuiltIn("dualhead-tv-secondary"), {64, 64, 16, 16}},
		{"dualhead-tv-nodesktop", BuiltIn("dualhead-tv-nodesktop"), {0, 0, 16, 16}},
		{"dualhead-tv-novideo", BuiltIn("dualhead-tv-novideo"), {64, 64, 0, 0}},
		{"dualhead-tv-pal", BuiltIn("dualhead-tv-pal"), {64, 0, 16, 0}},
		{"dualhead", BuiltIn("dualhead"), {0, 0, 0, 0}},
		{"max desktop 800x600", smallTv, {48, 48, 16, 16}}
	};
	for (const Case& test : cases) {
		SimulatedCard card(test.card);
		for (int32 output = OUTPUT_DESKTOP_PAL; output <= OUTPUT_VIDEO_NTSC; output++) {
			EXPECT_EQ(TvList(card, output).size(), test.counts[output - 1])
				<< test.profile << " output " << output;
		}
	}
	for (const display_mode& mode : TvList(SimulatedCard(BuiltIn("dualhead-tv-secondary")),
			OUTPUT_DESKTOP_PAL))
		EXPECT_EQ(mode.flags & TV_ON_PRIMARY, 0u) << "the TV must stay on the secondary head";
}

TEST(CardProbeTest, AnswersOverrideTheCard)
{
	CardProfile profile;
	std::string error;
	ASSERT_TRUE(ParseCardProfile(R"({"name": "answers", "answers": [
		{"match": {"flags": "0x3440"}, "flags_clear": "0x2000"},
		{"match": {"space": 4, "flags_none": "0x600"}, "status": -1},
		{"match": {"space": 4}, "status": 5, "flags_set": 2048},
		{"match": {"h_display": 640, "flags_all": "0x400"},
			"fields": {"pixel_clock": 25000, "flags": "0x2D00"}, "flags_set": 1},
		{"match": {"h_display": 640}, "status": -1}
	]})", &profile, &error)) << error;
	SimulatedCard card(profile);
	struct Case {
		const char* what;
		display_mode mode;
		status_t status;
		uint32 flags;
		uint32 clock;
	};
	auto row = [](display_mode mode, uint32 space, uint32 flags) {
		mode.space = space;
		mode.flags = flags;
		return mode;
	};
	const display_mode xga = Listed(profile, 1024, 768, 65000, B_RGB32);
	const Case cases[] = {
		{"matched as proposed, masks applied to the card's answer",
			ProbeMode(vtn_mode_list[0], TV_HEAD_PROBE), B_OK, 0x1D40, 24696},
		{"no answer matches", xga, B_OK, 0x100, 65000},
		{"status replaced", row(xga, B_CMAP8, 0), B_ERROR, 0x100, 65000},
		{"an impossible TV mode made supported", row(xga, B_CMAP8, 0x1400), 5, 0x1D00,
			65000},
		{"fields win over the masks", row(dt_mode_list[0], B_RGB32, 0x400), B_OK, 0x2D00,
			25000},
		{"the first match decides", row(dt_mode_list[0], B_RGB32, 0x200), B_ERROR, 0x2B00,
			25175}
	};
	for (const Case& test : cases) {
		display_mode mode = test.mode;
		EXPECT_EQ(Propose(card, &mode), test.status) << test.what;
		EXPECT_EQ(mode.flags, test.flags) << test.what << " " << std::hex << mode.flags;
		EXPECT_EQ(mode.timing.pixel_clock, test.clock) << test.what;
	}
	EXPECT_EQ(card.CanSetMode(row(xga, B_CMAP8, 0)), B_OK) << "answers are for proposals only";
}

}	// namespace
}	// namespace BPrivate
