// How a card reaches a real screen: it reads the heads and the layout, and puts a whole
// layout on the screen. One backend for each interface (an X server's RandR, a wlroots
// compositor's output manager, mutter's display configuration, KWin's output management).
//
// A backend is used by one thread at a time; the card that owns it serialises the calls. A
// backend that follows the screen on a thread of its own tells its watcher from there.
#ifndef BIVISOR_CARD_OUTPUT_BACKEND_H
#define BIVISOR_CARD_OUTPUT_BACKEND_H

#include "OutputLayout.h"

namespace BPrivate {

// What a backend that follows its screen tells, on the backend's own thread with none of
// its locks held.
class OutputWatcher {
public:
	virtual ~OutputWatcher() = default;

	// Another program changed the layout: the screen as it is now.
	virtual void ScreenChanged(const OutputScreen& screen) = 0;
	// The connection to the screen is lost; `gone` says what went away, as Gone() does, when
	// the backend knows the screen is gone, and is empty when only the connection is.
	virtual void ScreenGone(const std::string& gone) = 0;
};


class OutputBackend {
public:
	virtual ~OutputBackend() = default;

	// What the messages call the compositor's interface ("wlroots", "mutter", "kwin").
	virtual const char* Name() const = 0;
	// What went away ("the Wayland compositor \"wayland-1\"") once a failed call found the
	// compositor gone (its connection closed, or it left the bus), after which every call
	// fails; empty before.
	virtual std::string Gone() const = 0;
	// Whether a failed call found the connection lost, though perhaps not the screen (Gone()
	// may then be empty): the watcher is told, and nothing else need be.
	virtual bool Lost() const { return !Gone().empty(); }
	// Every call that asks the compositor a question (all but the wait for a change of heads)
	// waits for its answer as long as any display server is given (kDisplayAnswerTimeout; an
	// apply that waits for mode sets may be given twice that), and then fails with
	// B_TIMED_OUT, naming what did not answer: a compositor that is stopped or hung holds
	// nobody up for longer.
	//
	// The heads, their modes and the layout in force. B_ERROR with the reason when the
	// compositor cannot be asked.
	virtual status_t Probe(OutputScreen* screen, std::string* error) = 0;
	// Whether the compositor would take the layout; B_OK when it has no trustworthy way to
	// say, and then the card's own rules are all there is.
	virtual status_t Verify(const OutputLayout& layout, std::string* reason) = 0;
	// Puts the layout on the screen, every head as it says. On failure the screen may show
	// part of it: the caller puts back what it had.
	virtual status_t Apply(const OutputLayout& layout, std::string* reason) = 0;
	// Waits on the backend's own connection until the compositor tells that its heads may
	// have changed (a head added or gone): B_OK. B_ERROR with why when the connection is
	// lost; B_NOT_SUPPORTED at once when the interface tells no such thing.
	virtual status_t WaitForHeadsChange(std::string* why)
	{
		*why = std::string(Name()) + " does not tell when its monitors change";
		return B_NOT_SUPPORTED;
	}

	// Empty when sets can change the monitors; else why not, and what to use instead.
	virtual std::string CannotChangeMonitors() const { return ""; }
	// Whether the card once told the monitors apart by their connectors alone, so that what
	// was stored for them then still belongs to them.
	virtual bool KnewMonitorsByConnector() const { return true; }
	// The watcher told of changes made by others and of the screen's end (null: none); a
	// backend that tells nothing of them ignores it. The watcher outlives the backend's
	// thread, which ends with the backend.
	virtual void SetWatcher(OutputWatcher* /*watcher*/) {}
};

}	// namespace BPrivate

#endif
