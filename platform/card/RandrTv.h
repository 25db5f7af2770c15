// How the RandR card tells a TV output and finds its driver's TV standards: the output's
// connector type or, where a driver sets none, the name the X driver gave the output; and
// the output's enum property that holds the standard, with the values that driver lists.
// Pure functions of what a probe read; any thread.
#ifndef BIVISOR_CARD_RANDR_TV_H
#define BIVISOR_CARD_RANDR_TV_H

#include <SupportDefs.h>

#include <xcb/xcb.h>

#include <string>
#include <vector>

namespace BPrivate {

// An output's TV standard property: the kernel's generic "TV mode", radeon's "tv standard"
// or, on a TV output only, the older per-driver "mode". `property` is 0 when there is none.
struct RandrTvStandard {
	xcb_atom_t property = 0;
	std::vector<xcb_atom_t> atoms;		// the enum's values, as the driver lists them
	std::vector<std::string> names;		// the same, by name
};

// The property names that may hold a TV standard, most specific first; "mode" counts only
// on an output already known to be a TV.
bool IsTvStandardProperty(const std::string& name, bool tvOutput);
// Whether a property of this name wins over one of `other` when an output has both.
bool PrefersTvStandardProperty(const std::string& name, const std::string& other);

// A TV connector by its "ConnectorType" value, exactly as RandR names them, or, where the
// driver sets no type, by the output's name ("TV-1", "Composite-1", "SVIDEO-1", ...).
bool IsTvConnectorType(const std::string& type);
bool IsTvOutputName(const std::string& name);


}	// namespace BPrivate

#endif
