#include "modes/ModeListBuilder.h"

#include "modes/ModeFlags.h"
#include "modes/TimingTables.h"

#include <algorithm>
#include <iterator>

namespace {

// The colour spaces each TV timing is tried in, deepest first.
constexpr uint32 kCandidateSpaces[] = {SPACE_RGB32, SPACE_RGB16, SPACE_RGB15, SPACE_CMAP8};

struct TimingSource {
	const display_mode* rows;
	uint32 count;
};

bool
SourceFor(int32 outputType, TimingSource* source)
{
	switch (outputType) {
		case OUTPUT_DESKTOP_PAL:
		case OUTPUT_DESKTOP_NTSC:
			*source = {dt_mode_list, uint32(std::size(dt_mode_list))};
			return true;
		case OUTPUT_VIDEO_PAL:
			*source = {vtp_mode_list, uint32(std::size(vtp_mode_list))};
			return true;
		case OUTPUT_VIDEO_NTSC:
			*source = {vtn_mode_list, uint32(std::size(vtn_mode_list))};
			return true;
		default:
			return false;
	}
}

// A candidate is kept when the driver did not refuse it outright and says the TV can show it;
// any status other than B_ERROR counts as not refusing.
bool
Accepted(status_t status, const display_mode& answer)
{
	return status != B_ERROR && (answer.flags & TV_SUPPORTED) != 0;
}

uint32
BuildTVList(int32 outputType, const TimingSource& source, const ModeProposal& propose,
	display_mode* modeList)
{
	uint16 kept = 0;
	for (uint32 row = 0; row < source.count; row++) {
		for (uint32 space : kCandidateSpaces) {
			display_mode* slot = &modeList[kept];
			*slot = source.rows[row];
			slot->flags &= ~uint32(TVSTD_MASK | TV_VIDEO_MODE);
			slot->flags |= OutputTVBits(outputType);
			slot->space = space;
			if (Accepted(propose(slot), *slot))
				kept++;
		}
	}
	return kept;
}

}	// namespace

uint32
ModeArrayCapacity(uint32 driverModeCount)
{
	return std::max<uint32>(driverModeCount, TV_MODE_LIST_MAX);
}

uint32
BuildModeList(int32 outputType, const display_mode* driverModes, uint32 driverModeCount,
	const ModeProposal& propose, display_mode* modeList)
{
	TimingSource source;
	if (SourceFor(outputType, &source))
		return BuildTVList(outputType, source, propose, modeList);

	std::copy(driverModes, driverModes + driverModeCount, modeList);
	return driverModeCount;
}
