// What a choice in the resolution, refresh or depth menu takes into the pending mode. The
// head mode, the TV bits and (for resolution and refresh) the colour space stay the user's.
#ifndef BIVISOR_MODES_MODE_CHOICES_H
#define BIVISOR_MODES_MODE_CHOICES_H

#include <Accelerant.h>
#include <SupportDefs.h>

// The entry's timing, virtual size, display start and second-head bit.
void TakeResolution(display_mode* pending, const display_mode& entry);
// The entry's timing and second-head bit.
void TakeRefresh(display_mode* pending, const display_mode& entry);
// The second-head bit of `flags`, and no other bit.
void TakeSecondHead(display_mode* pending, uint32 flags);

#endif
