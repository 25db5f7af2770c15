// A graphics card as the display server drives it: the simulated card, or the card of a real
// screen, reached through the output backend of its interface (an X server's RandR, a
// compositor's). The server asks it for the mode list, the mode in force and proposals, and
// applies through it each mode that the current workspace shows.
//
// The queries may be called from any thread. SetMode and SetModeChangedHook are called by
// the server, never both at once for one card. A card that can be changed from outside (by
// other programs) calls the hook on a thread of its own, never with a lock of its own held,
// and never after SetModeChangedHook(nullptr) has returned.
#ifndef BIVISOR_CARD_CARD_H
#define BIVISOR_CARD_CARD_H

#include "CardProfile.h"
#include "MonitorIdentity.h"
#include "RestorePoint.h"

#include <Accelerant.h>
#include <SupportDefs.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace BPrivate {

class Card {
public:
	// Receives the mode the screen shows after a change made from outside.
	typedef std::function<void(const display_mode& mode)> ModeChangedHook;

	virtual ~Card() = default;

	virtual bool ScreenValid() const = 0;
	// Whether the heads start with the platform, so that each workspace may begin in its
	// stored default; false for a screen that was in use before, whose mode must not change
	// until the user changes it.
	virtual bool StartsWithPlatform() const = 0;
	// The driver's mode list.
	virtual status_t GetModeList(std::vector<display_mode>* modes) const = 0;
	// The mode the heads show now. The mode is filled even when the status is an error: the
	// status is what the program's get_mode would be told.
	virtual status_t GetCurrentMode(display_mode* mode) const = 0;
	// Whether the program's get_mode requests fail while the workspaces keep their modes
	// (the simulated card's get_mode fault).
	virtual bool FailsModeRequests() const = 0;
	// Adjusts the target within the limits and writes the verdict bits; B_ERROR when the card
	// cannot do it. Either limit may be null. `reason`, when given, receives why it refused.
	virtual status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high, std::string* reason = nullptr) const = 0;
	// Whether the card can set this mode, by the rules SetMode applies; B_OK or B_ERROR.
	virtual status_t CanSetMode(const display_mode& mode,
		std::string* reason = nullptr) const = 0;
	// Whether the heads show exactly what SetMode(mode) would put on them now: both heads'
	// modes and places, and for a single head the second head off; so that setting it would
	// change nothing. A card whose mode is all it shows compares the mode in force.
	virtual bool ShowsExactly(const display_mode& mode) const
	{
		display_mode current;
		return GetCurrentMode(&current) == B_OK && memcmp(&current, &mode, sizeof(mode)) == 0;
	}
	// Puts the mode on the heads. On failure the heads show what they showed before and the
	// status is an error, with the reason when `reason` is given.
	virtual status_t SetMode(const display_mode& mode, std::string* reason = nullptr) = 0;
	// What the last SetMode or Restore did to outputs other than the two heads, as a line the
	// user can be shown ("DUMMY2 moved to 0+0"); empty when it left them where they were, as
	// every set does unless the screen cannot hold them there. Reading it empties it.
	virtual std::string TakeMovedOutputs() { return ""; }
	// Replaces the hook (null: none); see the paragraph above for its thread.
	virtual void SetModeChangedHook(ModeChangedHook hook) = 0;
	// The monitors on the heads, primary first, for the picture of the screen: a head without
	// one shows "Out of range".
	virtual const std::vector<MonitorLimits>& HeadMonitors() const = 0;

	// The whole state of the heads now; empty when it cannot be read, and for a card whose
	// mode is the whole of its state.
	virtual RestorePoint Capture() const { return {}; }
	// Puts the heads back in a captured state, whole, rather than in a layout made from a
	// mode: the way back from a tried mode. On failure as SetMode.
	virtual status_t Restore(const RestorePoint& /*point*/, std::string* reason = nullptr)
	{
		if (reason != nullptr)
			*reason = "the card keeps no state to put back";
		return B_ERROR;
	}

	// Waits until the set of monitors connected may have changed (a monitor plugged in or
	// taken out, another one on the same connector), and Monitors() has been read again:
	// B_OK. B_ERROR with why when the screen is gone (its display server or compositor has
	// ended); B_NOT_SUPPORTED with why at once when the card cannot tell. For the one thread
	// that follows the monitors.
	virtual status_t WaitForMonitorChange(std::string* why)
	{
		*why = "this card cannot tell when its monitors change";
		return B_NOT_SUPPORTED;
	}

	// The monitors connected, which a real screen's stored defaults belong to, so that they
	// are kept for each set of monitors and apart from the simulated card's (which has none).
	virtual std::optional<MonitorSet> Monitors() const { return std::nullopt; }
	// The same monitors as the card knew them before it told them apart as it does now, so
	// that what was stored for them then still belongs to them; none when it always did.
	virtual std::optional<MonitorSet> FormerMonitors() const { return std::nullopt; }

	// Empty when sets can change the monitors; else why not, and which card to use instead.
	// Every set and CanSetMode is then refused.
	virtual std::string CannotChangeMonitors() const { return ""; }
	// Called on a thread of the card's (or the one whose request found out) when the
	// connection to the screen is lost; it is expected to end the process, since nothing can
	// be set over it any more. `gone` names what went away ("the Wayland compositor
	// \"wayland-1\"") when the card knows its screen is gone, and is empty when only the
	// connection is known to be lost.
	typedef std::function<void(const std::string& gone)> LostHook;
	virtual void SetLostHook(LostHook /*lost*/) {}
};

}	// namespace BPrivate

#endif
