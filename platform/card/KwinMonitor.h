// Which monitor a KWin output device drives, from what the device tells of it. Any thread.
#ifndef BIVISOR_CARD_KWIN_MONITOR_H
#define BIVISOR_CARD_KWIN_MONITOR_H

#include "MonitorIdentity.h"

namespace BPrivate {

// The monitor on an output device by its EDID (base64, as KWin sends it); without one that
// reads, by the make, model and serial number KWin gives, joined by blanks in place of the
// maker.
MonitorIdentity KwinMonitorIdentity(const std::string& edid, const std::string& make,
	const std::string& model, const std::string& serial);

}	// namespace BPrivate

#endif
