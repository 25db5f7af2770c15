// How the program compares a mode with a listed one: by size, by timing (size, a clock within
// a small tolerance, equal totals) and exactly (timing and colour space). Sync positions,
// timing flags, display starts and the mode flags are never compared.
#ifndef BIVISOR_MODES_MODE_MATCH_H
#define BIVISOR_MODES_MODE_MATCH_H

#include <Accelerant.h>
#include <SupportDefs.h>

bool SameSize(const display_mode& entry, const display_mode& mode);
// The tolerance is relative to the listed entry's clock, not to the mode's.
bool SameTiming(const display_mode& entry, const display_mode& mode);
bool SameMode(const display_mode& entry, const display_mode& mode);

// Replaces `pending` by a listed mode unless one matches it exactly: by the first entry of
// the same timing, else the first of the same size, else the first entry. An empty list
// leaves it alone.
void findFallback(const display_mode* list, uint32 count, display_mode* pending);

#endif
