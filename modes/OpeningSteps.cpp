#include "modes/OpeningSteps.h"

#include "modes/ModeFlags.h"

OpeningSteps::OpeningSteps()
	:
	startup(true),
	first_run(true)
{
}

void
OpeningSteps::AdoptFirstMode(const display_mode* modeList, uint32 modeCount, display_mode* pending)
{
	if (startup) {
		startup = false;
		return;
	}
	if (modeCount > 0)
		*pending = modeList[0];
}

bool
OpeningSteps::PostsHeadMode(uint32 flags)
{
	const bool posts = first_run || (flags & SECOND_HEAD_AVAILABLE) == 0;
	first_run = false;
	return posts;
}

uint32
SelectorHeadMode(uint32 flags)
{
	return (flags & SECOND_HEAD_AVAILABLE) != 0 ? (flags & HEADMODE_MASK) : uint32(HEADMODE_SINGLE);
}
