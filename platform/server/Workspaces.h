// The screen side of the display server: four workspaces, each with the mode in force and
// its stored default, and the driver requests of the screen object, every one traced.
//
// A workspace starts in its stored default when the card still accepts that mode, else in the
// card's current mode. Every member takes the object's lock, so any thread may call them;
// they never call into a window.
#ifndef BIVISOR_SERVER_WORKSPACES_H
#define BIVISOR_SERVER_WORKSPACES_H

#include <Accelerant.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <mutex>
#include <optional>
#include <vector>

namespace BPrivate {

class SimulatedCard;
class StoredDefaults;
class Trace;

struct WorkspaceInfo {
	display_mode mode;
	std::optional<display_mode> storedDefault;
};

class Workspaces {
public:
	static constexpr uint32 kCount = 4;

	Workspaces(const SimulatedCard& card, StoredDefaults& defaults, Trace& trace);

	bool IsValid();
	status_t GetModeList(std::vector<display_mode>* modes);
	// B_BAD_INDEX for a workspace out of range; B_ERROR while the card's get_mode fault is set.
	status_t GetMode(uint32 workspace, display_mode* mode);
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high);
	// Refused (B_ERROR, nothing changed or stored) when the card cannot set the mode; a
	// default that cannot be stored makes it return that error after switching.
	status_t SetMode(uint32 workspace, const display_mode& mode, bool makeDefault);

	uint32 Current();
	// Out-of-range workspaces are ignored; returns whether the current one changed.
	bool Activate(uint32 workspace);
	BRect ScreenFrame();
	// The mode in force on the current workspace: what the heads show.
	display_mode CurrentMode();
	std::vector<WorkspaceInfo> Snapshot();

private:
	display_mode _StartMode(uint32 workspace) const;

	std::mutex fLock;
	const SimulatedCard& fCard;
	StoredDefaults& fDefaults;
	Trace& fTrace;
	display_mode fModes[kCount];
	uint32 fCurrent = 0;
};

}	// namespace BPrivate

#endif
