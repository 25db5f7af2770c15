// The layout of an X screen as RandR sets it: the screen's size, the primary output, for
// every CRTC its place, mode, rotation and outputs, and the standard of every TV output. A
// layout is captured from the server and applied whole, so that a change can always be
// undone by applying the layout captured before it.
//
// Plain functions over a connection; they depend on nothing of the display server, so any
// process that holds a connection to the X server can restore a layout. Calls on one
// connection may come from any thread; xcb orders them.
#ifndef BIVISOR_CARD_RANDR_LAYOUT_H
#define BIVISOR_CARD_RANDR_LAYOUT_H

#include <SupportDefs.h>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace BPrivate {

// An xcb reply, freed with it.
struct FreeXcbReply {
	void operator()(void* reply) const { free(reply); }
};

template<typename T>
using XcbReply = std::unique_ptr<T, FreeXcbReply>;

// Writes what failed, with the X error's code when there is one (and frees it); B_ERROR.
status_t RandrFailure(std::string* error, const std::string& what,
	xcb_generic_error_t* xError = nullptr);

struct RandrCrtc {
	xcb_randr_crtc_t crtc = 0;
	int16 x = 0;
	int16 y = 0;
	xcb_randr_mode_t mode = 0;	// 0: the CRTC is off
	uint16 rotation = XCB_RANDR_ROTATION_ROTATE_0;
	std::vector<xcb_randr_output_t> outputs;

	bool operator==(const RandrCrtc& other) const = default;
};

// A TV output's standard: the output's enum property that holds it, and the value in force.
struct RandrTvSetting {
	xcb_randr_output_t output = 0;
	xcb_atom_t property = 0;
	xcb_atom_t value = 0;

	bool operator==(const RandrTvSetting& other) const = default;
};

// The size in millimetres is not part of it: the screen keeps the resolution in dots per
// inch it started with, whatever its size in pixels.
struct RandrLayout {
	uint16 width = 0;
	uint16 height = 0;
	xcb_randr_output_t primary = 0;	// 0: none is set
	std::vector<RandrCrtc> crtcs;	// every CRTC of the screen, in the server's order
	// The outputs that have a TV standard property, in the probe's order.
	std::vector<RandrTvSetting> tvStandards;

	bool operator==(const RandrLayout& other) const = default;
};

// Reads the layout without probing the outputs (RRGetScreenResourcesCurrent). The TV
// standards read are those of the properties `layout` names on entry (the probe finds which
// outputs have one); one that can no longer be read is left out.
status_t CaptureLayout(xcb_connection_t* connection, xcb_window_t root, RandrLayout* layout,
	std::string* error);

// Puts the layout on the screen with the server grabbed, so that no other client sees it
// half done: the TV standards that change are set (so that the driver shows a TV's new mode
// in its new standard), the CRTCs that change are turned off, the screen takes its new size,
// then each of them takes its new configuration, and the primary output is set. A CRTC or TV
// output the layout does not name is left alone. The steps go out together with the grab
// and its release, so the grab never waits on this process. When any step fails, the layout
// found before is put back and the error says which step failed.
status_t ApplyLayout(xcb_connection_t* connection, xcb_window_t root,
	const RandrLayout& layout, std::string* error);

}	// namespace BPrivate

#endif
