// The backend of an X screen whose server sets the outputs itself, through its RandR
// extension (1.3 or later): a probe reads the connected outputs, their modes and the CRTC
// layout as an OutputScreen, and an apply puts the CRTC layout that shows a whole
// OutputLayout on the screen in one grabbed step (RandrLayout), undone when any step of it
// fails. RandR has no dry run, so Verify takes every layout: the card's rules are all there
// is.
//
// The outputs are probed when the backend starts, and again after an output was connected,
// disconnected or changed, or its EDID was replaced; other probes read the layout alone.
// Changes other programs make (screen, CRTC and output notifications) are followed on the
// backend's own thread, which tells the watcher only when the layout differs from what the
// backend last read at a set or told, and wakes a waiting follower of the monitors when
// the connected monitors changed. The connection is the backend's own; any thread may
// call Probe and Apply (the card serialises them), the backend's lock guarding what both
// threads share.
#ifndef BIVISOR_CARD_RANDR_OUTPUTS_H
#define BIVISOR_CARD_RANDR_OUTPUTS_H

#include "OutputBackend.h"
#include "RandrScreen.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace BPrivate {

class RandrOutputs : public OutputBackend {
public:
	// Connects to the display (empty: the one $DISPLAY names).
	explicit RandrOutputs(const std::string& display);
	~RandrOutputs() override;

	RandrOutputs(const RandrOutputs&) = delete;
	RandrOutputs& operator=(const RandrOutputs&) = delete;

	// B_OK when the backend can drive the screen; else B_ERROR and why, naming the display.
	status_t InitCheck(std::string* error) const;

	const char* Name() const override { return "randr"; }
	// A lost connection does not tell whether the display went away or only the
	// connection did; the listener tells the watcher that it is lost.
	std::string Gone() const override { return ""; }
	bool Lost() const override { return xcb_connection_has_error(fConnection) != 0; }
	status_t Probe(OutputScreen* screen, std::string* error) override;
	status_t Verify(const OutputLayout&, std::string*) override { return B_OK; }
	status_t Apply(const OutputLayout& layout, std::string* reason) override;
	status_t WaitForHeadsChange(std::string* why) override;
	// A Wayland compositor's X server cannot change the monitors.
	std::string CannotChangeMonitors() const override { return fNoChanges; }
	// An X screen's monitors were always told apart by their EDIDs.
	bool KnewMonitorsByConnector() const override { return false; }
	void SetWatcher(OutputWatcher* watcher) override;

private:
	void _Init(int screenNumber);
	status_t _Read(std::string* error);
	void _Listen();
	bool _Reread(bool outputsChanged);
	void _Follow(bool outputsChanged);
	void _TellMonitors(bool lost);

	xcb_connection_t* fConnection = nullptr;
	std::string fDisplayName;
	const xcb_screen_t* fScreen = nullptr;
	uint8 fEventBase = 0;
	xcb_atom_t fEdidAtom = XCB_ATOM_NONE;
	xcb_window_t fWakeWindow = 0;
	std::string fInitError;
	std::string fNoChanges;

	std::mutex fLock;
	RandrScreen fProbed;
	// The outputs are to be probed again before the next read.
	bool fProbeDue = false;
	// The layout last read at a set or told to the watcher.
	RandrLayout fKnownLayout;
	OutputWatcher* fWatcher = nullptr;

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
