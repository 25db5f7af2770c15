// Marking that tolerates a missing item: a label or a position that a menu lacks marks
// nothing, and the caller goes on.
#ifndef BIVISOR_WINDOW_MARK_ITEM_H
#define BIVISOR_WINDOW_MARK_ITEM_H

#include <MenuItem.h>

inline void
MarkItem(BMenuItem* item)
{
	if (item != NULL)
		item->SetMarked(true);
}

#endif
