// The card of a real X screen: its modes, proposals and sets go through the server's RandR
// extension (1.3 or later), on the primary output and, for the two-head modes, a second
// connected output with a CRTC of its own. Its rules are RandrModes'; a set is a whole
// layout applied with RandrLayout, and is undone when any step of it fails.
//
// The outputs are probed when the card starts, for each mode list and when an output is
// connected or disconnected; layout changes only read the layout. Starting changes nothing
// on the screen; a set changes only the heads and the screen's size, which grows to hold
// every other output where it is and moves one only when the largest screen cannot. Changes
// other programs make (screen, CRTC and output notifications) are followed on the card's own
// thread, which calls the mode-changed hook only when the CRTC layout differs from what the
// card last saw or set, and which also tells a waiting follower of the monitors when an
// output was connected or disconnected or its EDID was replaced. Any thread may call any
// member; the requests are serialised by the card's lock, which no hook call holds.
//
// The card either connects itself or drives a connection made elsewhere; in both cases it
// reads that connection's events itself, so a connection it shares must leave event reading
// to it.
#ifndef BIVISOR_CARD_RANDR_CARD_H
#define BIVISOR_CARD_RANDR_CARD_H

#include "Card.h"
#include "RandrScreen.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace BPrivate {

class RandrCard : public Card {
public:
	// Connects to the display (empty: the one $DISPLAY names) and owns the connection.
	explicit RandrCard(const std::string& display);
	// Drives screen `screenNumber` of a connection; closes it at the end only when `owned`.
	RandrCard(xcb_connection_t* connection, int screenNumber, bool owned);
	~RandrCard() override;

	RandrCard(const RandrCard&) = delete;
	RandrCard& operator=(const RandrCard&) = delete;

	// B_OK when the card can drive the screen; else B_ERROR and why, naming the display.
	status_t InitCheck(std::string* error) const;

	bool ScreenValid() const override;
	bool StartsWithPlatform() const override { return false; }
	status_t GetModeList(std::vector<display_mode>* modes) const override;
	status_t GetCurrentMode(display_mode* mode) const override;
	bool FailsModeRequests() const override { return false; }
	status_t ProposeMode(display_mode* target, const display_mode* low,
		const display_mode* high, std::string* reason = nullptr) const override;
	status_t CanSetMode(const display_mode& mode, std::string* reason = nullptr) const override;
	bool ShowsExactly(const display_mode& mode) const override;
	status_t SetMode(const display_mode& mode, std::string* reason = nullptr) override;
	std::string TakeMovedOutputs() override;
	void SetModeChangedHook(ModeChangedHook hook) override;
	// A real monitor says for itself whether it syncs; the picture assumes each one does.
	const std::vector<MonitorLimits>& HeadMonitors() const override { return fMonitors; }
	RestorePoint Capture() const override;
	status_t Restore(const RestorePoint& point, std::string* reason = nullptr) override;
	// The connected outputs' monitors, as the card last probed them.
	std::optional<MonitorSet> Monitors() const override;
	// A Wayland compositor's X server cannot change the monitors.
	std::string CannotChangeMonitors() const override { return fNoChanges; }
	void SetLostHook(LostHook lost) override;
	status_t WaitForMonitorChange(std::string* why) override;

private:
	void _Init(int screenNumber);
	void _Listen();
	bool _Reread(const std::vector<xcb_randr_output_change_t>& outputs, bool edidChanged);
	void _Follow(const std::vector<xcb_randr_output_change_t>& outputs, bool edidChanged);
	void _TellMonitors(bool lost);
	display_mode _CurrentMode() const;
	status_t _Put(status_t status, const RandrLayout& layout, const char* what,
		std::string why, std::string* reason);

	xcb_connection_t* fConnection = nullptr;
	bool fOwned = false;
	std::string fDisplayName;
	const xcb_screen_t* fScreen = nullptr;
	uint8 fEventBase = 0;
	xcb_atom_t fEdidAtom = XCB_ATOM_NONE;
	xcb_window_t fWakeWindow = 0;
	std::string fInitError;
	std::string fNoChanges;
	std::vector<MonitorLimits> fMonitors;

	mutable std::mutex fLock;
	mutable RandrScreen fProbed;
	// The layout last set by the card or reported through the hook.
	RandrLayout fKnownLayout;
	// What the last set or restore moved of the other outputs.
	std::string fMoved;
	// The layout whose odd arrangement stderr was told about, so it is told once.
	mutable RandrLayout fOddityTold;

	std::mutex fHookLock;
	ModeChangedHook fHook;
	LostHook fLostHook;

	// What the listener tells the follower of the monitors: each probe that found another
	// set of monitors counts, and the loss of the connection ends the wait.
	std::mutex fMonitorLock;
	std::condition_variable fMonitorChanged;
	uint64 fMonitorChanges = 0;
	uint64 fMonitorChangesSeen = 0;
	bool fLost = false;
	std::thread fListener;
};

}	// namespace BPrivate

#endif
