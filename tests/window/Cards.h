// Driver lists and answers that the window's tests set the fake display to.
#ifndef BIVISOR_TESTS_WINDOW_CARDS_H
#define BIVISOR_TESTS_WINDOW_CARDS_H

#include "FakeDisplay.h"
#include "WindowHarness.h"
#include "modes/ModeFixtures.h"

#include "modes/ModeFlags.h"

#include <vector>

// A small monitor list: 1024x768 at 60 and 70 Hz in 32 and 16 bits, and 800x600 at 60 Hz.
inline std::vector<display_mode>
MonitorModes(uint32 flags = 0)
{
	return {
		MakeMode(65000, 1024, 768, 1344, 806, 8, flags),
		MakeMode(65000, 1024, 768, 1344, 806, 5, flags),
		MakeMode(75000, 1024, 768, 1328, 806, 8, flags),
		MakeMode(40000, 800, 600, 1056, 628, 8, flags),
	};
}

// The fake display with that list, the first mode in force.
inline FakeDisplay&
UseMonitorCard(uint32 flags = 0)
{
	FakeDisplay& display = TheDisplay();
	display.Reset();
	display.modes = MonitorModes(flags);
	display.current = display.modes[0];
	return display;
}

inline std::vector<std::string>
Labels(const std::vector<ItemSeen>& items)
{
	std::vector<std::string> labels;
	for (const ItemSeen& item : items)
		labels.push_back(item.separator ? "-" : item.label);
	return labels;
}

inline std::string
Marked(const std::vector<ItemSeen>& items)
{
	std::string marked;
	for (const ItemSeen& item : items) {
		if (item.marked)
			marked += marked.empty() ? item.label : "|" + item.label;
	}
	return marked;
}

#endif
