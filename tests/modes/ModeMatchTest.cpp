/*
 * Checks the three levels at which modes are compared and the fallback search built on them.
 * SameSize looks at display and virtual size, SameTiming adds the totals and a clock within a
 * tolerance, and SameMode adds the space. findFallback replaces a pending mode that is not in the
 * list with the nearest entry, trying the levels from strict to loose.
 */
#include "ModeFixtures.h"

#include "modes/ModeFlags.h"
#include "modes/ModeMatch.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ModeMatch, ClockTolerance)
{
	// The tolerance is taken from the entry's clock: 0.5 % off is in, 0.7 % off is out, and a
	// clock that equals a product exactly is out because both products are doubles.
	const display_mode entry = MakeMode(50000, 800, 600, 1040, 666);
	// For a clock of 50000 the limits are 0.6 % away, at 49700 and 50300, and both are excluded.
	const struct {
		uint32 clock;
		bool within;
	} cases[] = {
		{50000, true},
		{50250, true},
		{49750, true},
		{50350, false},
		{49650, false},
		{50299, true},
		{50300, false},
		{49701, true},
		{49700, false},
		{0, false},
	};
	for (const auto& c : cases) {
		display_mode mode = entry;
		mode.timing.pixel_clock = c.clock;
		EXPECT_EQ(SameTiming(entry, mode), c.within) << c.clock;
	}

	// With a clock of 0 both limits are 0, and no value lies strictly between them.
	display_mode stopped = entry;
	stopped.timing.pixel_clock = 0;
	EXPECT_FALSE(SameTiming(stopped, stopped)) << "a listed clock of 0 matches no clock";
}

TEST(ModeMatch, LevelsCompareTheirFields)
{
	const display_mode entry = MakeMode(65000, 1024, 768, 1344, 806, 8, 0);
	display_mode mode = entry;
	mode.timing.h_sync_start = 1;
	mode.timing.flags = 0x60000000;
	mode.h_display_start = 7;
	mode.flags = HEADMODE_DUAL | TVSTD_PAL;
	EXPECT_TRUE(SameMode(entry, mode)) << "sync, timing flags, starts and flags are ignored";

	display_mode wide = entry;
	wide.virtual_width = 2048;
	EXPECT_FALSE(SameSize(entry, wide));

	display_mode taller = entry;
	taller.timing.v_total = 807;
	EXPECT_TRUE(SameSize(entry, taller));
	EXPECT_FALSE(SameTiming(entry, taller));

	display_mode shallow = entry;
	shallow.space = 4;
	EXPECT_TRUE(SameTiming(entry, shallow));
	EXPECT_FALSE(SameMode(entry, shallow));
}

namespace {

struct FallbackCase {
	const char* name;
	std::vector<display_mode> list;
	display_mode pending;
	int expected;		// index of the entry copied, -1 for none
};

}	// namespace

TEST(ModeMatch, FindFallbackLevels)
{
	// Each mode has flags of its own, so the byte comparison tells which entry was copied and that
	// its flags came along.
	const display_mode m640 = MakeMode(25175, 640, 480, 800, 525, 8, 0x11);
	const display_mode m1024 = MakeMode(65000, 1024, 768, 1344, 806, 8, 0x22);
	const display_mode m1024at70 = MakeMode(75000, 1024, 768, 1328, 806, 8, 0x33);
	const display_mode m1024in16 = MakeMode(65000, 1024, 768, 1344, 806, 5, 0x44);
	display_mode m1024dual = m1024;
	m1024dual.virtual_width = 2048;
	// The clock of 65300 lies inside the limits around 65000, 64610 and 65390, but the space
	// differs from m1024, so this matches by timing and not exactly.
	display_mode m1024near = m1024in16;
	m1024near.timing.pixel_clock = 65300;

	// A stricter match wins over an earlier, looser one: in the exact case m1024 comes last, yet
	// the entry before it, which matches by timing, is not copied. The dual mode shares its
	// display size with m1024 but not its virtual width, so it falls through to entry 0.
	const FallbackCase cases[] = {
		{"no size match: first entry", {m640, m1024}, m1024dual, 0},
		{"size only: first of that size", {m640, m1024at70, m1024}, MakeMode(1, 1024, 768,
			1, 1), 1},
		{"timing only: first of that timing", {m640, m1024in16, m1024},
			MakeMode(65000, 1024, 768, 1344, 806, 16), 1},
		{"timing within the tolerance", {m640, m1024}, m1024near, 1},
		{"exact match: nothing copied", {m640, m1024in16, m1024}, m1024, -1},
		{"two exact matches: nothing copied", {m1024, m1024}, m1024, -1},
	};
	for (const FallbackCase& c : cases) {
		display_mode pending = c.pending;
		findFallback(c.list.data(), uint32(c.list.size()), &pending);
		const display_mode& expected = c.expected < 0 ? c.pending : c.list[c.expected];
		EXPECT_TRUE(SameBytes(pending, expected)) << c.name;
	}
}

TEST(ModeMatch, FindFallbackOnAnEmptyListKeepsThePendingMode)
{
	display_mode pending = MakeMode(65000, 1024, 768, 1344, 806, 8, HEADMODE_DUAL);
	const display_mode before = pending;
	// With a count of 0 the list pointer may be null.
	findFallback(nullptr, 0, &pending);
	EXPECT_TRUE(SameBytes(pending, before));
}
