/*
 * Copies parts of a list entry into the pending mode through nested calls: taking a resolution
 * includes taking its refresh, which includes the second-head bit.
 */
#include "modes/ModeChoices.h"

#include "modes/ModeFlags.h"

void
TakeResolution(display_mode* pending, const display_mode& entry)
{
	TakeRefresh(pending, entry);
	pending->virtual_width = entry.virtual_width;
	pending->virtual_height = entry.virtual_height;
	pending->h_display_start = entry.h_display_start;
	pending->v_display_start = entry.v_display_start;
}

void
TakeRefresh(display_mode* pending, const display_mode& entry)
{
	pending->timing = entry.timing;
	TakeSecondHead(pending, entry.flags);
}

void
TakeSecondHead(display_mode* pending, uint32 flags)
{
	// Clearing first lets an entry without the bit turn it off.
	pending->flags = (pending->flags & ~uint32(SECOND_HEAD_AVAILABLE))
		| (flags & SECOND_HEAD_AVAILABLE);
}
