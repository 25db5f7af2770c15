// Which monitor an output drives, as far as the monitor tells: the output's name and, from
// the monitor's EDID, its maker, product code and serial number. A set of them tells one
// desk from another, so that a default stored for some monitors is not put on others.
// Plain values; any thread.
#ifndef BIVISOR_CARD_MONITOR_IDENTITY_H
#define BIVISOR_CARD_MONITOR_IDENTITY_H

#include <SupportDefs.h>

#include <cstddef>
#include <string>
#include <vector>

namespace BPrivate {

struct MonitorIdentity {
	std::string output;
	std::string maker;		// the EDID's three-letter maker code; empty without an EDID
	uint16 product = 0;
	uint32 serial = 0;

	auto operator<=>(const MonitorIdentity& other) const = default;
};

// The connected outputs' monitors, sorted by output name.
typedef std::vector<MonitorIdentity> MonitorSet;

// Reads the maker, product and serial from an EDID block (bytes 8 to 15 after the fixed
// header); false, leaving them as they were, when the bytes are no EDID.
bool ReadEdidIdentity(const uint8* bytes, size_t size, MonitorIdentity* identity);

}	// namespace BPrivate

#endif
