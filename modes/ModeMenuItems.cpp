/*
 * Walks the list once and fills the three menus together: an entry goes to the resolution menu,
 * then to refresh and depth for as long as it still matches the pending mode. Each menu has its
 * own label set and position counter.
 */
#include "modes/ModeMenuItems.h"

#include "modes/ModeItemCode.h"
#include "modes/ModeLabels.h"
#include "modes/ModeMatch.h"

#include <unordered_set>

namespace {

// One menu as it is filled. Positions are counted in eight bits, as the codes hold them.
struct MenuFill {
	MenuFill(uint32 kind, std::vector<ModeMenuItem>* items)
		:
		kind(kind),
		items(items)
	{
	}

	uint32 kind;
	std::vector<ModeMenuItem>* items;
	std::unordered_set<std::string> labels;
	uint8 nextPosition = 0;

	void Add(const char* label, uint32 index)
	{
		// A repeated label takes no position: entries 0, 1, 2 labelled A, A, B give A index 0,
		// position 0 and B index 2, position 1.
		if (labels.insert(label).second)
			items->push_back({label, ModeItemCode(index, kind, nextPosition++)});
	}
};

}	// namespace

ModeMenuItems
MenuItemsFor(const display_mode* modeList, uint32 modeCount, const display_mode& pending)
{
	ModeMenuItems items;
	MenuFill resolutions(ITEM_KIND_RESOLUTION, &items.resolutions);
	MenuFill refreshes(ITEM_KIND_REFRESH, &items.refreshes);
	MenuFill depths(ITEM_KIND_DEPTH, &items.depths);

	char label[MODE_LABEL_SIZE];
	for (uint32 i = 0; i < modeCount; i++) {
		const display_mode& entry = modeList[i];
		FormatResolution(entry, label);
		resolutions.Add(label, i);
		if (!SameSize(entry, pending))
			continue;
		FormatRefresh(entry, label);
		refreshes.Add(label, i);
		if (SameTiming(entry, pending))
			depths.Add(DepthLabel(entry.space), i);
	}
	return items;
}
