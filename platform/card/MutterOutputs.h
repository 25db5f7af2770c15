// The monitors of mutter through its display configuration on the session bus
// (org.gnome.Mutter.DisplayConfig), over a bus connection of its own (sd-bus).
//
// A logical monitor is a place with a scale and a transform showing one or more monitors:
// heads at one place make one logical monitor (a clone), and the logical monitor that
// shows the layout's primary head is marked primary. Mutter's verify is exact, so a
// layout it refuses is refused with mutter's own words. Layouts are applied temporarily:
// mutter neither stores them as its own configuration nor asks the user to confirm them
// (see the README); the program's own stored default is put back at login instead.
// One thread at a time, as OutputBackend says.
#ifndef BIVISOR_CARD_MUTTER_OUTPUTS_H
#define BIVISOR_CARD_MUTTER_OUTPUTS_H

#include "OutputBackend.h"

struct sd_bus;

namespace BPrivate {

class MutterOutputs : public OutputBackend {
public:
	// Connects to the session bus ($DBUS_SESSION_BUS_ADDRESS, else the user's bus).
	MutterOutputs();
	~MutterOutputs() override;

	MutterOutputs(const MutterOutputs&) = delete;
	MutterOutputs& operator=(const MutterOutputs&) = delete;

	// B_OK when mutter's display configuration answered; else why, and B_TIMED_OUT when it
	// did not answer in time.
	status_t InitCheck(std::string* error) const;

	const char* Name() const override { return "mutter"; }
	std::string Gone() const override;
	status_t Probe(OutputScreen* screen, std::string* error) override;
	status_t Verify(const OutputLayout& layout, std::string* reason) override;
	status_t Apply(const OutputLayout& layout, std::string* reason) override;
	// Mutter's MonitorsChanged; its name losing its owner ends the wait. The first wait only
	// asks the bus for these signals and returns at once, since a change may have come
	// before they were asked for; a program that never waits is sent none.
	status_t WaitForHeadsChange(std::string* why) override;

	struct State;
	struct Signals {
		bool watched = false;
		bool changed = false;
		bool gone = false;
	};

private:
	status_t _Read(State* state, std::string* error);
	status_t _Send(const OutputLayout& layout, uint32 method, std::string* reason);
	status_t _Failed(const std::string& failure, int status, uint64 timeout,
		std::string* error);

	std::string fInitError;
	status_t fInitStatus = B_ERROR;
	sd_bus* fBus = nullptr;
	std::string fGone;
	Signals fSignals;
};

// Whether mutter's display configuration has an owner on the session bus. When the bus did
// not answer in time, `silent` says so ("did not answer within 5 seconds"); else it is
// empty.
bool MutterOnSessionBus(std::string* silent);

}	// namespace BPrivate

#endif
