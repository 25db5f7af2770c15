/*
 * Pins the built-in TV timings to a second copy of their numbers and checks the refresh rates they
 * produce. One helper compares a table with its expected rows field by field and formats each
 * rate; the other compares the rate labels of rows that share a display size. The second check
 * matters because the labels are rounded to one decimal, so two different clocks could end up with
 * the same text.
 */
#include "modes/ModeLabels.h"
#include "modes/TimingTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

struct Row {
	uint32 clock;
	uint16 hDisplay, hSyncStart, hSyncEnd, hTotal;
	uint16 vDisplay, vSyncStart, vSyncEnd, vTotal;
	uint32 timingFlags;
	// The expected label, written out by hand and not computed, so that a change in the clock, the
	// totals or the rounding shows.
	const char* refresh;
};

const uint32 P = 0x60000000;

// Three 640x480 rows lie close to 60 Hz and differ only in the decimal: 27500000 / (864 * 530) is
// 60.05, shown as 60.1, while 30500000 / (864 * 588) is 60.04, shown as 60.0. The first 800x600
// row is exactly 56.25 Hz and must read 56.2.
const std::vector<Row> kDesktopRows = {
	{25175, 640, 656, 752, 800, 480, 490, 492, 525, 0, "59.9 Hz"},
	{27500, 640, 672, 768, 864, 480, 488, 494, 530, 0, "60.1 Hz"},
	{30500, 640, 672, 768, 864, 480, 517, 523, 588, 0, "60.0 Hz"},
	{31500, 640, 664, 704, 832, 480, 489, 492, 520, 0, "72.8 Hz"},
	{31500, 640, 656, 720, 840, 480, 481, 484, 500, 0, "75.0 Hz"},
	{36000, 640, 696, 752, 832, 480, 481, 484, 509, 0, "85.0 Hz"},
	{36000, 800, 824, 896, 1024, 600, 601, 603, 625, 0, "56.2 Hz"},
	{38100, 800, 832, 960, 1088, 600, 602, 606, 620, 0, "56.5 Hz"},
	{40000, 800, 840, 968, 1056, 600, 601, 605, 628, P, "60.3 Hz"},
	{49500, 800, 816, 896, 1056, 600, 601, 604, 625, P, "75.0 Hz"},
	{50000, 800, 856, 976, 1040, 600, 637, 643, 666, P, "72.2 Hz"},
	{56250, 800, 832, 896, 1048, 600, 601, 604, 631, P, "85.1 Hz"},
	{65000, 1024, 1048, 1184, 1344, 768, 771, 777, 806, 0, "60.0 Hz"},
	{75000, 1024, 1048, 1184, 1328, 768, 771, 777, 806, 0, "70.1 Hz"},
	{78750, 1024, 1040, 1136, 1312, 768, 769, 772, 800, P, "75.0 Hz"},
	{94500, 1024, 1072, 1168, 1376, 768, 769, 772, 808, P, "85.0 Hz"},
};

const std::vector<Row> kVideoPalRows = {
	{33300, 720, 736, 848, 888, 576, 579, 621, 625, P, "60.0 Hz"},
	{38850, 720, 736, 848, 888, 576, 579, 621, 625, P, "70.0 Hz"},
	{35400, 768, 848, 872, 944, 576, 579, 621, 625, P, "60.0 Hz"},
	{41300, 768, 848, 872, 944, 576, 579, 621, 625, P, "70.0 Hz"},
};

const std::vector<Row> kVideoNtscRows = {
	{24696, 640, 728, 752, 784, 480, 490, 515, 525, 0, "60.0 Hz"},
	{28812, 640, 728, 752, 784, 480, 490, 515, 525, 0, "70.0 Hz"},
	{27972, 720, 736, 848, 888, 480, 490, 510, 525, P, "60.0 Hz"},
	{32634, 720, 736, 848, 888, 480, 490, 510, 525, P, "70.0 Hz"},
};

// Taking the table as an array reference lets the compiler supply N; a pointer would lose the
// length.
template<size_t N>
void
ExpectTable(const char* name, const display_mode (&table)[N], const std::vector<Row>& rows)
{
	// This must stop the helper on a mismatch, since the loop below indexes rows by the table's
	// length.
	ASSERT_EQ(N, rows.size()) << name;
	for (size_t i = 0; i < N; i++) {
		SCOPED_TRACE(std::string(name) + " row " + std::to_string(i));
		const display_mode& mode = table[i];
		const Row& row = rows[i];
		EXPECT_EQ(mode.timing.pixel_clock, row.clock);
		EXPECT_EQ(mode.timing.h_display, row.hDisplay);
		EXPECT_EQ(mode.timing.h_sync_start, row.hSyncStart);
		EXPECT_EQ(mode.timing.h_sync_end, row.hSyncEnd);
		EXPECT_EQ(mode.timing.h_total, row.hTotal);
		EXPECT_EQ(mode.timing.v_display, row.vDisplay);
		EXPECT_EQ(mode.timing.v_sync_start, row.vSyncStart);
		EXPECT_EQ(mode.timing.v_sync_end, row.vSyncEnd);
		EXPECT_EQ(mode.timing.v_total, row.vTotal);
		EXPECT_EQ(mode.timing.flags, row.timingFlags);
		// The rows are stored with space 4 and no flags; BuildModeList and ProbeMode put in their
		// own values.
		EXPECT_EQ(mode.space, 4u);
		EXPECT_EQ(mode.virtual_width, row.hDisplay);
		EXPECT_EQ(mode.virtual_height, row.vDisplay);
		EXPECT_EQ(mode.h_display_start, 0);
		EXPECT_EQ(mode.v_display_start, 0);
		EXPECT_EQ(mode.flags, 0u);

		char refresh[MODE_LABEL_SIZE];
		FormatRefresh(mode, refresh);
		EXPECT_STREQ(refresh, row.refresh);
	}
}

}	// namespace

TEST(TimingTables, RowsAreTheBuiltInTimings)
{
	ExpectTable("dt_mode_list", dt_mode_list, kDesktopRows);
	ExpectTable("vtp_mode_list", vtp_mode_list, kVideoPalRows);
	ExpectTable("vtn_mode_list", vtn_mode_list, kVideoNtscRows);
}

template<size_t N>
void
ExpectDistinctRates(const char* name, const display_mode (&table)[N])
{
	for (size_t i = 0; i < N; i++) {
		// Starting at i + 1 compares each pair once and never a row with itself.
		for (size_t j = i + 1; j < N; j++) {
			// Equal rates are fine across sizes: 720x576 and 768x576 both have a 60.0 Hz row.
			if (table[i].timing.h_display != table[j].timing.h_display
				|| table[i].timing.v_display != table[j].timing.v_display)
				continue;
			char a[MODE_LABEL_SIZE];
			char b[MODE_LABEL_SIZE];
			FormatRefresh(table[i], a);
			FormatRefresh(table[j], b);
			// The texts are compared, not the clocks, since the text is what tells two menu items
			// apart.
			EXPECT_STRNE(a, b) << name << " rows " << i << " and " << j;
		}
	}
}

TEST(TimingTables, RatesWithinOneResolutionAreDistinct)
{
	// Every accepted row of one size must get an item of its own in the refresh menu.
	ExpectDistinctRates("dt_mode_list", dt_mode_list);
	ExpectDistinctRates("vtp_mode_list", vtp_mode_list);
	ExpectDistinctRates("vtn_mode_list", vtn_mode_list);
}
