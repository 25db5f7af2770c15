/*
 * Checks how BuildModeList fills a mode array for an output type. For a TV output it takes each
 * built-in timing in four spaces, proposes it to the driver through a callback, and lists the
 * accepted records as the driver left them. For a monitor it copies the driver's own list and asks
 * nothing. The tests stand in for the driver with a callback and compare both the proposals and
 * the resulting entries.
 */
#include "ModeFixtures.h"

#include "modes/ModeFlags.h"
#include "modes/ModeListBuilder.h"
#include "modes/TimingTables.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// A driver that answers every proposal the same way and remembers what it was asked.
struct FakeDriver {
	status_t status = B_OK;
	uint32 flagsSet = TV_SUPPORTED;
	std::vector<display_mode> asked;

	ModeProposal Proposal()
	{
		// The callback holds a pointer to this object, so the FakeDriver must outlive it. The mode
		// is stored before its flags change, which keeps the proposal apart from the answer.
		return [this](display_mode* mode) {
			asked.push_back(*mode);
			mode->flags |= flagsSet;
			return status;
		};
	}
};

// The order matters: the tests use it to work out which space each proposal has.
const uint32 kSpaces[] = {8, 5, 16, 4};

std::vector<display_mode>
Build(int32 outputType, const ModeProposal& propose, uint32* count,
	const std::vector<display_mode>& driverModes = {})
{
	// The array is sized by ModeArrayCapacity, as BuildModeList gets no size of its own to check.
	// Only the first *count entries are results; the rest stay zero.
	std::vector<display_mode> list(ModeArrayCapacity(uint32(driverModes.size())));
	*count = BuildModeList(outputType, driverModes.data(), uint32(driverModes.size()), propose,
		list.data());
	return list;
}

}	// namespace

TEST(ModeListBuilder, CapacityIsAtLeastATVList)
{
	const struct {
		uint32 driverModes;
		// The floor of 64 is room for the longest TV list, 16 timings in 4 spaces, even when the
		// driver reports no modes.
		uint32 capacity;
	} cases[] = {{0, 64}, {1, 64}, {63, 64}, {64, 64}, {65, 65}, {400, 400}};
	for (const auto& c : cases)
		EXPECT_EQ(ModeArrayCapacity(c.driverModes), c.capacity) << c.driverModes;
}

TEST(ModeListBuilder, AcceptingDriverGivesEveryTimingInFourSpaces)
{
	const struct {
		int32 outputType;
		const display_mode* rows;
		uint32 rowCount;
		uint32 tvBits;
	} cases[] = {
		{OUTPUT_DESKTOP_PAL, dt_mode_list, 16, TVSTD_PAL},
		{OUTPUT_DESKTOP_NTSC, dt_mode_list, 16, TVSTD_NTSC},
		{OUTPUT_VIDEO_PAL, vtp_mode_list, 4, TVSTD_PAL | TV_VIDEO_MODE},
		{OUTPUT_VIDEO_NTSC, vtn_mode_list, 4, TVSTD_NTSC | TV_VIDEO_MODE},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.outputType);
		FakeDriver driver;
		uint32 count;
		const std::vector<display_mode> list = Build(c.outputType, driver.Proposal(), &count);
		ASSERT_EQ(count, c.rowCount * 4);
		ASSERT_EQ(driver.asked.size(), count);
		for (uint32 i = 0; i < count; i++) {
			// Spaces run fastest: entry 5 is row 1 in the second space, 5.
			display_mode expected = c.rows[i / 4];
			expected.space = kSpaces[i % 4];
			expected.flags = c.tvBits;
			EXPECT_TRUE(SameBytes(driver.asked[i], expected)) << "proposal " << i;
			expected.flags |= TV_SUPPORTED;
			EXPECT_TRUE(SameBytes(list[i], expected)) << "entry " << i;
		}
	}
}

TEST(ModeListBuilder, KeepRule)
{
	// A proposal is dropped when the status is B_ERROR or TV_SUPPORTED is missing. Other failure
	// codes, even -2, do not drop it.
	const struct {
		status_t status;
		uint32 flagsSet;
		bool kept;
	} cases[] = {
		{B_ERROR, TV_SUPPORTED, false},
		{B_OK, 0, false},
		{B_OK, SECOND_HEAD_AVAILABLE, false},
		{B_OK, TV_SUPPORTED, true},
		{B_BAD_VALUE, TV_SUPPORTED, true},
		{1, TV_SUPPORTED, true},
		{-2, TV_SUPPORTED, true},
	};
	for (const auto& c : cases) {
		FakeDriver driver;
		driver.status = c.status;
		driver.flagsSet = c.flagsSet;
		uint32 count;
		Build(OUTPUT_VIDEO_PAL, driver.Proposal(), &count);
		EXPECT_EQ(count, c.kept ? 16u : 0u) << "status " << c.status;
	}
}

TEST(ModeListBuilder, KeepsTheDriversRewrittenRecords)
{
	// Every other proposal is refused; the accepted ones are rewritten and must be listed
	// exactly as the driver left them, one after the other.
	uint32 calls = 0;
	const ModeProposal propose = [&calls](display_mode* mode) {
		// Both returns are cast to status_t because a lambda without a declared return type needs
		// them to agree.
		if (calls++ % 2 == 1)
			return status_t(B_ERROR);
		mode->timing.pixel_clock += 1;
		mode->virtual_width = 2 * mode->timing.h_display;
		mode->flags |= TV_SUPPORTED | SECOND_HEAD_AVAILABLE | TV_ON_PRIMARY;
		return status_t(B_OK);
	};
	uint32 count;
	const std::vector<display_mode> list = Build(OUTPUT_DESKTOP_NTSC, propose, &count);
	ASSERT_EQ(count, 32u);
	for (uint32 i = 0; i < count; i++) {
		// Of the four spaces of a row the first and third are accepted, so entry 3 is row 1 in
		// space 16. The 64 proposals leave 32 entries.
		display_mode expected = dt_mode_list[i / 2];
		expected.space = kSpaces[(i % 2) * 2];
		expected.timing.pixel_clock += 1;
		expected.virtual_width = uint16(2 * expected.timing.h_display);
		expected.flags = TVSTD_NTSC | TV_SUPPORTED | SECOND_HEAD_AVAILABLE | TV_ON_PRIMARY;
		EXPECT_TRUE(SameBytes(list[i], expected)) << "entry " << i;
	}
}

TEST(ModeListBuilder, MonitorListIsTheDriversListUnasked)
{
	const std::vector<display_mode> driverModes = {
		MakeMode(108000, 1280, 1024, 1688, 1066, 8, 0xffffffff),
		MakeMode(25175, 640, 480, 800, 525, 4, SECOND_HEAD_AVAILABLE),
		MakeMode(65000, 1024, 768, 1344, 806, 6, TVSTD_MASK),
	};
	// Output types outside the known range are treated as a monitor.
	for (int32 outputType : {int32(OUTPUT_MONITOR), int32(-3), int32(5)}) {
		FakeDriver driver;
		uint32 count;
		const std::vector<display_mode> list = Build(outputType, driver.Proposal(), &count,
			driverModes);
		ASSERT_EQ(count, driverModes.size());
		EXPECT_TRUE(driver.asked.empty());
		for (size_t i = 0; i < driverModes.size(); i++)
			EXPECT_TRUE(SameBytes(list[i], driverModes[i])) << i;
	}
}
