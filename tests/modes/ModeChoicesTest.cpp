/*
 * Checks what a menu choice carries from a list entry into the pending mode, how menu items are
 * packed into command codes, and which record a probe proposes. The choice tests start from two
 * records that differ in nearly all fields, apply one function to the pending one, and compare
 * whole records, so a field copied too much or too little shows up.
 */
#include "ModeFixtures.h"

#include "modes/ModeChoices.h"
#include "modes/ModeFlags.h"
#include "modes/ModeItemCode.h"
#include "modes/Probes.h"
#include "modes/TimingTables.h"

#include <gtest/gtest.h>

namespace {

// SECOND_HEAD_AVAILABLE is left out on purpose, so that taking it from an entry is visible. Head
// mode and TV standard differ from those in Entry(), which would betray a copy of the whole flags
// word.
const uint32 kPendingFlags = HEADMODE_DUAL | TVSTD_PAL | TV_ON_PRIMARY | 0x5;

display_mode
Pending()
{
	display_mode pending = MakeMode(65000, 1024, 768, 1344, 806, 5, kPendingFlags);
	pending.virtual_width = 2048;
	return pending;
}

display_mode
Entry()
{
	display_mode entry = MakeMode(78750, 800, 600, 1056, 625, 8,
		SECOND_HEAD_AVAILABLE | HEADMODE_CLONE | TVSTD_NTSC);
	entry.timing.flags = 0x60000000;
	entry.virtual_width = 1600;
	entry.virtual_height = 1200;
	entry.h_display_start = 10;
	entry.v_display_start = 20;
	return entry;
}

}	// namespace

TEST(ModeChoices, ResolutionTakesTimingSizeStartAndSecondHead)
{
	display_mode pending = Pending();
	TakeResolution(&pending, Entry());
	display_mode expected = Entry();
	expected.space = 5;
	expected.flags = kPendingFlags | SECOND_HEAD_AVAILABLE;
	EXPECT_TRUE(SameBytes(pending, expected));
}

TEST(ModeChoices, RefreshTakesTimingAndSecondHeadOnly)
{
	display_mode pending = Pending();
	TakeRefresh(&pending, Entry());
	// The pending virtual width of 2048 must survive, unlike after a resolution choice.
	display_mode expected = Pending();
	expected.timing = Entry().timing;
	expected.flags |= SECOND_HEAD_AVAILABLE;
	EXPECT_TRUE(SameBytes(pending, expected));
}

TEST(ModeChoices, SecondHeadIsCopiedBothWays)
{
	display_mode pending = Pending();
	TakeSecondHead(&pending, 0xffffffff);
	EXPECT_EQ(pending.flags, kPendingFlags | SECOND_HEAD_AVAILABLE);
	TakeSecondHead(&pending, ~uint32(SECOND_HEAD_AVAILABLE));
	EXPECT_EQ(pending.flags, kPendingFlags);
}

TEST(ModeChoices, ItemCodeLayout)
{
	// The index fills the low 16 bits, the kind the next 8 and the ordinal the top 8: index 5,
	// kind 1, ordinal 3 give 0x03010005.
	const struct {
		uint32 index, kind;
		uint8 ordinal;
		uint32 code;
	} cases[] = {
		{0, ITEM_KIND_RESOLUTION, 0, 0x00000000},
		{5, ITEM_KIND_REFRESH, 3, 0x03010005},
		{0xffff, ITEM_KIND_DEPTH, 255, 0xff02ffff},
	};
	for (const auto& c : cases) {
		EXPECT_EQ(ModeItemCode(c.index, c.kind, c.ordinal), c.code);
		EXPECT_EQ(ModeItemIndex(c.code), c.index);
		EXPECT_EQ(ModeItemKind(c.code), c.kind);
		EXPECT_EQ(ModeItemOrdinal(c.code), c.ordinal);
	}
	// The fixed commands must never read as mode-menu items.
	for (uint32 code : {0x54455354u, 0x00555345u, 0x53415645u, 0x53494e47u, 0x00534543u,
			0x41425554u, 0x5f515251u})
		EXPECT_GT(ModeItemKind(code), uint32(ITEM_KIND_DEPTH)) << std::hex << code;
}

TEST(ModeChoices, ProbeRecords)
{
	const struct {
		const display_mode& row;
		uint32 probe;
		uint32 flags;
	} cases[] = {
		{dt_mode_list[0], DESKTOP_TV_PROBE, 0x440},
		{vtn_mode_list[0], VIDEO_TV_SECONDARY_PROBE, 0x1440},
		{vtn_mode_list[0], VIDEO_TV_PRIMARY_PROBE, 0x3400},
		{vtn_mode_list[0], TV_HEAD_PROBE, 0x3440},
	};
	for (const auto& c : cases) {
		// The probe keeps the row's timing and sizes and replaces only space and flags.
		display_mode expected = c.row;
		expected.space = 8;
		expected.flags = c.flags;
		EXPECT_TRUE(SameBytes(ProbeMode(c.row, c.probe), expected)) << std::hex << c.flags;
	}
}
