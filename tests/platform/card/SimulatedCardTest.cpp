/*
 * Checks the simulated card against the profiles built into it: which modes they list, which
 * proposals the card accepts or rewrites, and how it fails when a profile tells it to. Each test
 * fetches a profile by name, may alter it, builds a SimulatedCard from it and then asks the card.
 * ProposeMode works on the caller's mode in place and CanSetMode gives a verdict alone, so the
 * tests keep an unchanged copy of a request when they compare the two. The expected flags and
 * limits are tied to the built-in profiles, so a changed profile can require new numbers here.
 */
#include "platform/support/ModeFlags.h"
#include "platform/card/Monitor.h"
#include "platform/card/SimulatedCard.h"

#include "CardFixtures.h"

#include <GraphicsDefs.h>

#include <gtest/gtest.h>

namespace BPrivate {
namespace {

// What a built-in card lists it must accept unchanged, and its monitors must show.
TEST(SimulatedCardTest, BuiltInsAcceptTheirOwnModes)
{
	for (const std::string& name : BuiltInProfileNames()) {
		CardProfile profile = BuiltIn(name);
		EXPECT_EQ(profile.name, name);
		ASSERT_FALSE(profile.modes.empty()) << name;
		SimulatedCard card(profile);
		bool currentListed = false;
		for (const display_mode& mode : profile.modes) {
			// The proposal is rewritten in place, so it works on a copy, and the listed mode
			// itself serves as both limits.
			display_mode proposed = mode;
			std::string reason;
			EXPECT_EQ(card.ProposeMode(&proposed, &mode, &mode, &reason), B_OK) << reason;
			EXPECT_TRUE(SameMode(proposed, mode)) << name << " rewrote a listed mode";
			EXPECT_EQ(card.CanSetMode(mode), B_OK) << name;
			// A listed timing has to suit the monitor of each head, not just that of the primary.
			for (uint32 head = 0; head < profile.monitors.size(); head++)
				EXPECT_TRUE(HeadMonitorCanSync(profile.monitors, head, mode.timing)) << name;
			// The mode a profile starts in must be one of its own list, compared whole and not by
			// size alone.
			currentListed = currentListed || SameMode(mode, profile.current);
		}
		EXPECT_TRUE(currentListed) << name;
	}
	// An unknown name is reported by the return value.
	CardProfile profile;
	EXPECT_FALSE(GetBuiltInProfile("quadhead", &profile));
}

TEST(SimulatedCardTest, DefaultCardListsTheStandardModesInFourDepths)
{
	CardProfile profile = BuiltIn("dualhead-tv");
	// 23 timings in four depths make 92 single-head modes. The list must be longer, since the
	// two-head variants come after them.
	ASSERT_GT(profile.modes.size(), 23u * 4);
	EXPECT_EQ(profile.current.timing.h_display, 1024);
	EXPECT_EQ(profile.current.timing.pixel_clock, 65000u);
	EXPECT_EQ(profile.current.space, uint32(B_RGB32));
	EXPECT_EQ(profile.current.flags, uint32(kSecondHeadAvailable));
	// The depths of one timing stand next to each other, from 32 bits at index 0 to 8 bits at
	// index 3.
	EXPECT_EQ(profile.modes[0].space, uint32(B_RGB32));
	EXPECT_EQ(profile.modes[3].space, uint32(B_CMAP8));
}

// After the single-head modes comes, in their order, the dual head variant of each one
// whose second head is available, so that a two-head mode the card set is a listed mode.
TEST(SimulatedCardTest, TwoHeadVariantsFollowTheSingleHeadModes)
{
	// Walks the single-head part and builds from it the two-head part that must follow, then
	// compares the two entry by entry. This holds the order as well as the content.
	for (const std::string& name : BuiltInProfileNames()) {
		CardProfile profile = BuiltIn(name);
		std::vector<display_mode> expected;
		size_t single = 0;
		for (; single < profile.modes.size(); single++) {
			display_mode mode = profile.modes[single];
			// A desktop wider than the display marks the first two-head variant, and `single`
			// stops at its index.
			if (mode.virtual_width != mode.timing.h_display)
				break;
			EXPECT_EQ(mode.flags & kHeadModeMask, 0u) << name;
			if ((mode.flags & kSecondHeadAvailable) == 0)
				continue;
			mode.virtual_width *= 2;
			mode.flags |= kHeadModeDual;
			expected.push_back(mode);
		}
		ASSERT_EQ(profile.modes.size() - single, expected.size()) << name;
		for (size_t i = 0; i < expected.size(); i++)
			EXPECT_TRUE(SameMode(profile.modes[single + i], expected[i])) << name << " " << i;
	}
	// 92 single-head modes, of which 68 have a second head, give 160 in all.
	EXPECT_EQ(BuiltIn("dualhead-tv").modes.size(), 23u * 4 + 17 * 4);
}

// The second head needs a clock it can reach and memory for two desktops. At 135000 kHz it is
// there, at 157500 it is not. On the 8mb profile two 1024x768 desktops of four bytes a pixel take
// 6291456 bytes and fit. Two of 1280x1024 take 10485760 and do not, but at two bytes a pixel they
// take 5242880 and fit again.
TEST(SimulatedCardTest, SecondHeadFollowsItsClockAndTheMemory)
{
	struct Case {
		const char* profile;
		uint16 width;
		uint16 height;
		uint32 clock;
		uint32 space;
		bool secondHead;
	};
	const Case cases[] = {
		{"dualhead-tv", 1280, 1024, 135000, B_RGB32, true},
		{"dualhead-tv", 1280, 1024, 157500, B_RGB32, false},
		{"dualhead-tv", 1600, 1200, 162000, B_CMAP8, false},
		{"dualhead-tv-8mb", 1024, 768, 65000, B_RGB32, true},
		{"dualhead-tv-8mb", 1280, 1024, 108000, B_RGB32, false},
		{"dualhead-tv-8mb", 1280, 1024, 108000, B_RGB16, true},
		{"dualhead-tv-8mb", 1600, 1200, 162000, B_RGB32, false},
		{"singlehead", 640, 480, 25175, B_CMAP8, false}
	};
	for (const Case& test : cases) {
		display_mode mode = Listed(BuiltIn(test.profile), test.width, test.height, test.clock,
			test.space);
		EXPECT_EQ((mode.flags & kSecondHeadAvailable) != 0, test.secondHead)
			<< test.profile << " " << test.width << "x" << test.height << " " << test.clock
			<< " space " << test.space;
	}
}

// The request that each row starts from: a listed mode whose flags are just the second head bit,
// 0x100.
display_mode
Base()
{
	return Listed(BuiltIn("dualhead-tv"), 1024, 768, 65000, B_RGB32);
}

// Each row changes one request and gives the verdict with the flags of the answer. A head mode
// whose second head is lacking is dropped and the mode still accepted, whereas a timing, desktop
// or TV request that cannot be met is refused.
TEST(SimulatedCardTest, ProposalVerdicts)
{
	struct Case {
		const char* what;
		const char* profile;
		void (*change)(display_mode*);
		status_t status;
		// A mask of 0 leaves the flags unchecked, and ~0u compares all of them.
		uint32 flagsMask;	// the bits of the answer checked
		uint32 flags;
	};
	// The memory rows sit on the edge: 4096 * 2048 * 4 is 33554432 bytes and fits, and one line
	// more does not.
	const Case cases[] = {
		{"listed mode", "dualhead-tv", [](display_mode*) {}, B_OK, ~0u, 0x100},
		{"second head bit written", "dualhead-tv", [](display_mode* m) { m->flags = 0; },
			B_OK, ~0u, 0x100},
		{"unknown colour space", "dualhead-tv", [](display_mode* m) { m->space = 6; },
			B_ERROR, kTvSupported, 0},
		{"alpha colour space", "dualhead-tv", [](display_mode* m) { m->space = B_RGBA32; },
			B_ERROR, kTvSupported, 0},
		{"zero clock", "dualhead-tv", [](display_mode* m) { m->timing.pixel_clock = 0; },
			B_ERROR, 0, 0},
		{"zero total", "dualhead-tv", [](display_mode* m) { m->timing.v_total = 0; },
			B_ERROR, 0, 0},
		{"h sync before display", "dualhead-tv",
			[](display_mode* m) { m->timing.h_sync_start = 1000; }, B_ERROR, 0, 0},
		{"v sync after total", "dualhead-tv",
			[](display_mode* m) { m->timing.v_sync_end = 807; }, B_ERROR, 0, 0},
		{"clock over the primary", "dualhead-tv",
			[](display_mode* m) { m->timing.pixel_clock = 300001; }, B_ERROR, 0, 0},
		{"desktop filling the memory", "dualhead-tv",
			[](display_mode* m) { m->virtual_width = 4096; m->virtual_height = 2048; },
			B_OK, 0, 0},
		{"desktop beyond the memory", "dualhead-tv",
			[](display_mode* m) { m->virtual_width = 4096; m->virtual_height = 2049; },
			B_ERROR, 0, 0},
		{"desktop narrower than display", "dualhead-tv",
			[](display_mode* m) { m->virtual_width = 800; }, B_ERROR, 0, 0},
		{"display start off the desktop", "dualhead-tv",
			[](display_mode* m) { m->h_display_start = 1; }, B_ERROR, 0, 0},
		{"clone", "dualhead-tv", [](display_mode* m) { m->flags = 0x140; }, B_OK, ~0u, 0x140},
		{"dual over twice the width", "dualhead-tv",
			[](display_mode* m) { m->flags = 0x180; m->virtual_width = 2048; }, B_OK, ~0u,
			0x180},
		{"dual without the width", "dualhead-tv", [](display_mode* m) { m->flags = 0x180; },
			B_ERROR, 0, 0},
		{"switch over the secondary's clock", "dualhead-tv",
			[](display_mode* m) {
				// The clock is 1 kHz above the 135000 at which the second head was still
				// available. The head mode and the second head bit are both cleared, and the mode
				// passes as a single head.
				m->flags = 0x1C0;
				m->virtual_width = 2048;
				m->timing.pixel_clock = 135001;
			},
			B_OK, ~0u, 0},
		{"two heads beyond the memory", "dualhead-tv-8mb",
			[](display_mode* m) {
				// Dropping the second head does not help here: the 2560x1024 desktop alone takes
				// 10485760 bytes, so the request is refused.
				m->timing = {108000, 1280, 1328, 1440, 1688, 1024, 1025, 1028, 1066, 0};
				m->virtual_width = 2560;
				m->virtual_height = 1024;
				m->flags = 0x2180;
			},
			B_ERROR, kHeadModeMask | kSecondHeadAvailable, 0},
		{"clone without a second head", "singlehead",
			[](display_mode* m) { m->flags = 0x140; }, B_OK, ~0u, 0},
		{"meaningless bits carried", "dualhead-tv",
			[](display_mode* m) { m->flags = 0xFFFFC03F; }, B_OK, ~0u, 0xFFFFC13F},
		{"TV verdict only where TV is asked", "dualhead-tv",
			[](display_mode* m) { m->flags = kTvSupported | kTvOnPrimary; }, B_OK, ~0u,
			0x2100},
		{"both standards at once", "dualhead-tv",
			[](display_mode* m) { m->flags = kTvStandardMask; }, B_ERROR, kTvSupported, 0},
		{"desktop TV, single head on the primary", "dualhead-tv",
			[](display_mode* m) { m->flags = kTvStandardPal; }, B_OK, ~0u, 0x2B00},
		{"desktop TV too fast", "dualhead-tv",
			[](display_mode* m) { m->flags = kTvStandardPal; m->timing.pixel_clock = 100000; },
			B_ERROR, kTvSupported, 0},
		{"desktop TV over the encoder's size", "dualhead-tv",
			[](display_mode* m) {
				m->flags = kTvStandardPal;
				m->timing = {108000, 1152, 1216, 1344, 1600, 864, 865, 868, 900, 0};
				// The desktop has to grow with the display, as one narrower than the display is
				// refused for that alone.
				m->virtual_width = 1152;
				m->virtual_height = 864;
			},
			B_ERROR, kTvSupported, 0},
		{"video TV of a desktop size", "dualhead-tv",
			[](display_mode* m) { m->flags = kTvStandardNtsc | kTvVideoMode; }, B_ERROR,
			kTvSupported, 0},
		{"no encoder", "dualhead", [](display_mode* m) { m->flags = kTvStandardNtsc; },
			B_ERROR, kTvSupported, 0},
		{"standard the encoder lacks", "dualhead-tv-pal",
			[](display_mode* m) { m->flags = kTvStandardNtsc; }, B_ERROR, kTvSupported, 0},
		{"standard the encoder has", "dualhead-tv-pal",
			[](display_mode* m) { m->flags = kTvStandardPal; }, B_OK, kTvSupported,
			kTvSupported},
		{"encoder on the secondary, single head", "dualhead-tv-secondary",
			[](display_mode* m) { m->flags = kTvStandardPal | kTvOnPrimary; }, B_OK, ~0u,
			0xB00},
		{"encoder on the primary, clone asks secondary", "dualhead-tv-primary",
			[](display_mode* m) { m->flags = kTvStandardPal | kHeadModeClone; }, B_OK, ~0u,
			0x2B40},
		{"a refused mode is never TV-supported", "dualhead-tv",
			[](display_mode* m) { m->flags = kTvStandardPal; m->space = 6; }, B_ERROR,
			kTvSupported, 0}
	};
	for (const Case& test : cases) {
		SimulatedCard card(BuiltIn(test.profile));
		display_mode mode = Base();
		test.change(&mode);
		// Taken after the change, so both limits equal the request and bind nothing. It also keeps
		// the request as asked, for CanSetMode below, once ProposeMode has rewritten `mode`.
		display_mode limits = mode;
		std::string reason;
		EXPECT_EQ(card.ProposeMode(&mode, &limits, &limits, &reason), test.status) << test.what;
		EXPECT_EQ(mode.flags & test.flagsMask, test.flags) << test.what << " " << std::hex
			<< mode.flags;
		// A reason is given exactly when the mode is refused.
		EXPECT_EQ(reason.empty(), test.status == B_OK) << test.what << ": " << reason;
		EXPECT_EQ(card.CanSetMode(limits), test.status) << test.what;
	}
}

// A clock outside differing limits moves to the nearer one: 80000 becomes 70000 and 50000 becomes
// 60000. Limits in the wrong order are an error and leave the target's clock alone.
TEST(SimulatedCardTest, TargetIsClampedBetweenDifferingLimits)
{
	struct Case {
		uint32 low;
		uint32 high;
		uint32 target;
		status_t status;
		uint32 clock;
	};
	const Case cases[] = {
		{60000, 70000, 80000, B_OK, 70000},
		{60000, 70000, 50000, B_OK, 60000},
		{60000, 70000, 65000, B_OK, 65000},
		{64000, 64000, 65000, B_OK, 65000},	// equal limits leave the field to the card
		{70000, 60000, 65000, B_ERROR, 65000}
	};
	SimulatedCard card(BuiltIn("dualhead-tv"));
	for (const Case& test : cases) {
		// All fields but the clock are equal in both limits, so the clock is the one field that
		// can be clamped.
		display_mode low = Base(), high = Base(), target = Base();
		low.timing.pixel_clock = test.low;
		high.timing.pixel_clock = test.high;
		target.timing.pixel_clock = test.target;
		EXPECT_EQ(card.ProposeMode(&target, &low, &high), test.status) << test.low;
		EXPECT_EQ(target.timing.pixel_clock, test.clock) << test.low << "-" << test.high;
	}
	display_mode target = Base();
	// Missing limits are allowed, a missing target is not.
	EXPECT_EQ(card.ProposeMode(&target, nullptr, nullptr), B_OK);
	EXPECT_EQ(card.ProposeMode(nullptr, &target, &target), B_BAD_VALUE);
}

TEST(SimulatedCardTest, FaultsOfTheProfile)
{
	CardProfile profile = BuiltIn("dualhead-tv");
	std::vector<display_mode> modes;
	display_mode mode = {};
	SimulatedCard healthy(profile);
	EXPECT_TRUE(healthy.ScreenValid());
	EXPECT_EQ(healthy.GetModeList(&modes), B_OK);
	EXPECT_EQ(modes.size(), profile.modes.size());
	EXPECT_EQ(healthy.GetCurrentMode(&mode), B_OK);
	EXPECT_TRUE(SameMode(mode, profile.current));

	// The first fault empties the mode list without an error. The two set to true make
	// GetCurrentMode and CanSetMode fail.
	profile.faults = {CardFaults::kEmpty, true, true};
	profile.screenValid = false;
	SimulatedCard faulty(profile);
	EXPECT_FALSE(faulty.ScreenValid());
	EXPECT_EQ(faulty.GetModeList(&modes), B_OK);
	EXPECT_TRUE(modes.empty());
	EXPECT_EQ(faulty.GetCurrentMode(&mode), B_ERROR);
	std::string reason;
	EXPECT_EQ(faulty.CanSetMode(profile.current, &reason), B_ERROR);
	EXPECT_FALSE(reason.empty());

	profile.faults.modeList = CardFaults::kError;
	// Filled beforehand, so that the empty list below shows that a failing GetModeList clears what
	// the caller had.
	modes = profile.modes;
	EXPECT_EQ(SimulatedCard(profile).GetModeList(&modes), B_ERROR);
	EXPECT_TRUE(modes.empty());
}

}	// namespace
}	// namespace BPrivate
