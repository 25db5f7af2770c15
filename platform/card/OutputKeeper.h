// The screen keeper of every real card: a layout written by OutputLayoutText, put back whole
// over a backend of its own, opened in the guard process (a connection of its own to the X
// display, the compositor or the session bus), unless the screen no longer shows the
// layout the program set. A compositor that does not answer
// (stopped, or hung) is waited for as long as it takes, each try waiting out the backend's
// deadline: only its end (gone with the session) ends the wait.
#ifndef BIVISOR_CARD_OUTPUT_KEEPER_H
#define BIVISOR_CARD_OUTPUT_KEEPER_H

#include "OutputBackend.h"
#include "ScreenKeeper.h"

#include <functional>
#include <memory>

namespace BPrivate {

class OutputKeeper : public ScreenKeeper {
public:
	// Reaches the compositor; null with the reason and the status when it cannot,
	// B_TIMED_OUT when it did not answer in time.
	typedef std::function<std::unique_ptr<OutputBackend>(std::string* error,
		status_t* status)> Opener;

	explicit OutputKeeper(Opener open) : fOpen(std::move(open)) {}

	status_t PutBack(const std::string& held, const std::string& set, bool* left,
		std::string* error) override;

private:
	Opener fOpen;
};

}	// namespace BPrivate

#endif
