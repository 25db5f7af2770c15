// Which monitor an output drives, as far as the monitor tells: the output's name and, from
// the monitor's EDID, its maker, product code and serial number, or the words a compositor
// gives for them in place of the maker. A set of them tells one desk from another, so that a default stored for
// some monitors is not put on others. Plain values; any thread.
#ifndef BIVISOR_CARD_MONITOR_IDENTITY_H
#define BIVISOR_CARD_MONITOR_IDENTITY_H

#include <SupportDefs.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace BPrivate {

struct MonitorIdentity {
	std::string output;
	// The EDID's three-letter maker code; where a compositor tells the monitor in words
	// instead, its make, model and serial number as one text; empty when nothing tells.
	std::string maker;
	uint16 product = 0;
	uint32 serial = 0;

	auto operator<=>(const MonitorIdentity& other) const = default;
};

// The connected outputs' monitors, sorted by output name.
typedef std::vector<MonitorIdentity> MonitorSet;

// What a real screen's stored defaults are found by: the monitors connected, sorted, and
// where the card told them apart less before, the same monitors as it knew them then, whose
// defaults count while none are stored for them as they are known now.
struct ScreenKeys {
	MonitorSet monitors;
	std::optional<MonitorSet> former;
};

// The same outputs known by their names alone, as the compositor cards knew their monitors
// before they read who made them: the defaults stored under such a set still belong to it.
MonitorSet ByConnectorAlone(const MonitorSet& monitors);

// The monitor a compositor tells in words, where it gives no EDID: each of them that it
// gave, in this order, one blank apart, in place of the maker.
MonitorIdentity MonitorOfWords(const std::string& make, const std::string& model,
	const std::string& serial);

// Reads the maker, product and serial from an EDID block (bytes 8 to 15 after the fixed
// header); false, leaving them as they were, when the bytes are no EDID.
bool ReadEdidIdentity(const uint8* bytes, size_t size, MonitorIdentity* identity);

}	// namespace BPrivate

#endif
