// The working mode list that the mode menus show: for the monitor a copy of the driver's list,
// for a TV output the built-in timings that the driver accepts for it, each in four depths.
#ifndef BIVISOR_MODES_MODE_LIST_BUILDER_H
#define BIVISOR_MODES_MODE_LIST_BUILDER_H

#include <Accelerant.h>
#include <SupportDefs.h>

#include <functional>

// Asks the driver about one mode, the record being target and both limits; the driver may
// rewrite it and returns its status.
typedef std::function<status_t(display_mode* mode)> ModeProposal;

enum {
	// The most entries a TV list can hold: 16 desktop timings in 4 colour spaces.
	TV_MODE_LIST_MAX = 64
};

// How many records each mode array holds for a driver list of this length.
uint32 ModeArrayCapacity(uint32 driverModeCount);

// Fills `modeList`, which holds ModeArrayCapacity(driverModeCount) records, and returns the
// number of entries. Any output type outside the TV ones is the monitor.
uint32 BuildModeList(int32 outputType, const display_mode* driverModes,
	uint32 driverModeCount, const ModeProposal& propose, display_mode* modeList);

#endif
