// The output properties the RandR card reads and writes: the connector type and TV standard
// that make an output a TV, the EDID that names its monitor, and the mark an emulating X
// server (a Wayland compositor's) puts on its outputs. Plain functions over a connection;
// any thread, as xcb orders the calls on one connection.
#ifndef BIVISOR_CARD_RANDR_PROPERTIES_H
#define BIVISOR_CARD_RANDR_PROPERTIES_H

#include "RandrScreen.h"

namespace BPrivate {

// Fills the output's tv, tvStandard, monitor and emulated from its properties; an output
// whose properties cannot be read keeps the defaults (no TV, no EDID, not emulated).
void ReadOutputProperties(xcb_connection_t* connection, RandrOutput* output);

}	// namespace BPrivate

#endif
