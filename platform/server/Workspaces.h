// The screen side of the display server: four workspaces, each with the mode in force and
// its stored default, and the driver requests of the screen object, every one traced.
//
// The card shows the current workspace's mode: a set on the current workspace and a switch
// to a workspace in another mode are applied through it, and a change the card reports from
// outside becomes the current workspace's mode. A workspace starts in its stored default when
// the card still accepts that mode, else in the card's current mode; on a card that was in
// use before the platform started, the current workspace starts in what the card shows, so
// starting never changes the screen. Any thread may call any member; none calls into a
// window.
#ifndef BIVISOR_SERVER_WORKSPACES_H
#define BIVISOR_SERVER_WORKSPACES_H

#include "card/RestorePoint.h"

#include <Accelerant.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <mutex>
#include <optional>
#include <vector>

namespace BPrivate {

class Card;
class StoredDefaults;
class Trace;

struct WorkspaceInfo {
	display_mode mode;
	std::optional<display_mode> storedDefault;
};

class Workspaces {
public:
	static constexpr uint32 kCount = 4;

	Workspaces(Card& card, StoredDefaults& defaults, Trace& trace);

	bool IsValid();
	status_t GetModeList(std::vector<display_mode>* modes);
	// B_BAD_INDEX for a workspace out of range; B_ERROR while the card's get_mode fault is set.
	status_t GetMode(uint32 workspace, display_mode* mode);
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high);
	// Refused (B_ERROR, nothing changed or stored) when the card cannot set the mode, or
	// fails to put it on the heads, when the current workspace's mode becomes what a screen
	// in use before the platform started shows; a default that cannot be stored makes it
	// return the system's error (B_FROM_POSIX_ERROR) after switching.
	status_t SetMode(uint32 workspace, const display_mode& mode, bool makeDefault);
	// As SetMode, the current workspace's heads put back in the state the card captured
	// rather than in a layout made from the mode (an empty point: the mode is set).
	status_t RestoreMode(uint32 workspace, const display_mode& mode, bool makeDefault,
		const RestorePoint& point);

	uint32 Current();
	// Out-of-range workspaces are ignored; returns whether the current one changed. When the
	// card fails to show the workspace's mode, the workspace takes the mode the card shows.
	bool Activate(uint32 workspace);
	// The card shows this mode after a change from outside; returns whether the current
	// workspace's mode changed.
	bool FollowScreen(const display_mode& mode);
	BRect ScreenFrame();
	// The mode in force on the current workspace: what the heads show.
	display_mode CurrentMode();
	std::vector<WorkspaceInfo> Snapshot();

private:
	display_mode _StartMode(uint32 workspace) const;
	status_t _Show(uint32 workspace, const display_mode& mode, const RestorePoint* point);
	status_t _Traced(uint32 workspace, const display_mode& mode, bool makeDefault,
		const RestorePoint* point);

	// Held from a card request that changes the heads until the record shows its outcome, so
	// that the record and the screen change together; taken before fLock, never inside it.
	std::mutex fApplyLock;
	std::mutex fLock;
	Card& fCard;
	StoredDefaults& fDefaults;
	Trace& fTrace;
	display_mode fModes[kCount];
	uint32 fCurrent = 0;
};

}	// namespace BPrivate

#endif
