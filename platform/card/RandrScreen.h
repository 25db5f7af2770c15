// What the RandR card knows of an X screen: its connected outputs with their modes and
// CRTCs, the mode table, the size range, the root depth and the layout in force, read by
// one probe. The heads the card drives are chosen from it: the primary output (RandR's
// primary, else the first connected output) and, where there is one, a second connected
// output with a CRTC of its own.
//
// A probe is a plain value; probing needs a connection, choosing heads does not. Any thread.
#ifndef BIVISOR_CARD_RANDR_SCREEN_H
#define BIVISOR_CARD_RANDR_SCREEN_H

#include "MonitorIdentity.h"
#include "RandrLayout.h"
#include "RandrTv.h"

#include <optional>

namespace BPrivate {

struct RandrOutput {
	xcb_randr_output_t id = 0;
	std::string name;
	xcb_randr_crtc_t crtc = 0;					// the CRTC showing it now; 0 when off
	std::vector<xcb_randr_crtc_t> crtcs;		// the CRTCs that can show it
	std::vector<xcb_randr_mode_t> modes;		// preferred first, as the server lists them
	uint16 preferred = 0;						// how many of them the monitor prefers
	// A TV connector, told by its type, its name or a TV standard property.
	bool tv = false;
	RandrTvStandard tvStandard;
	MonitorIdentity monitor;
	// Marked as emulated ("RANDR Emulation"): a Wayland compositor's X server, whose
	// outputs stand for monitors it does not let X clients change.
	bool emulated = false;
};

struct RandrScreen {
	uint8 depth = 0;					// of the root window
	uint16 maxWidth = 0;
	uint16 maxHeight = 0;
	std::vector<RandrOutput> outputs;	// the connected ones, in the server's order
	std::vector<xcb_randr_mode_info_t> modes;
	RandrLayout layout;					// with RandR's primary output
};

// A head: an output and the CRTC the card shows it with.
struct RandrHead {
	const RandrOutput* output = nullptr;
	xcb_randr_crtc_t crtc = 0;
};

struct RandrHeads {
	std::optional<RandrHead> primary;	// none when no output is connected
	std::optional<RandrHead> secondary;
};

// Probes the outputs (RRGetScreenResources: the server's list of an output's modes is only
// brought up to date by a probe, which may take a while on real hardware) and reads the
// size range and the layout.
status_t ProbeScreen(xcb_connection_t* connection, const xcb_screen_t* screen,
	RandrScreen* probed, std::string* error);

RandrHeads ChooseHeads(const RandrScreen& screen);
// Whether the screen is a Wayland compositor's X server: its outputs are named XWAYLAND0 and
// on, or marked as emulated. Its RandR changes what X clients are told, not the monitors.
bool EmulatesMonitors(const RandrScreen& screen);
const xcb_randr_mode_info_t* FindModeInfo(const RandrScreen& screen, xcb_randr_mode_t mode);

}	// namespace BPrivate

#endif
