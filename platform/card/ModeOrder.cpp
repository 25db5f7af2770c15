#include "ModeOrder.h"

#include "support/ModeArithmetic.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace BPrivate {

namespace {

constexpr double kUsualRefresh = 60;

struct Ranked {
	display_mode mode;
	bool leads = false;		// first of its size
	long tenthsOfHz = 0;
};


bool
SameSize(const display_mode& a, const display_mode& b)
{
	return a.timing.h_display == b.timing.h_display && a.timing.v_display == b.timing.v_display;
}


// The one that leads its size: the first preferred one, else the nearest to 60 Hz.
bool
Leads(const std::vector<ModeOffer>& modes, size_t index)
{
	const ModeOffer* lead = nullptr;
	for (const ModeOffer& other : modes) {
		if (!SameSize(other.mode, modes[index].mode))
			continue;
		if (lead == nullptr || (other.preferred && !lead->preferred)
			|| (other.preferred == lead->preferred
				&& std::fabs(RefreshRate(other.mode.timing) - kUsualRefresh)
					< std::fabs(RefreshRate(lead->mode.timing) - kUsualRefresh)))
			lead = &other;
	}
	return lead == &modes[index];
}

}	// namespace


std::vector<display_mode>
OrderModes(const std::vector<ModeOffer>& modes)
{
	std::vector<Ranked> ranked;
	for (size_t i = 0; i < modes.size(); i++) {
		ranked.push_back({modes[i].mode, Leads(modes, i),
			std::lround(RefreshRate(modes[i].mode.timing) * 10)});
	}
	std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
		return std::make_tuple(a.mode.timing.h_display, a.mode.timing.v_display, !a.leads,
				-a.tenthsOfHz)
			< std::make_tuple(b.mode.timing.h_display, b.mode.timing.v_display, !b.leads,
				-b.tenthsOfHz);
	});
	std::vector<display_mode> ordered;
	std::set<std::tuple<uint16, uint16, long>> listed;
	for (const Ranked& entry : ranked) {
		if (listed.insert({entry.mode.timing.h_display, entry.mode.timing.v_display,
				entry.tenthsOfHz}).second)
			ordered.push_back(entry.mode);
	}
	return ordered;
}

}	// namespace BPrivate
