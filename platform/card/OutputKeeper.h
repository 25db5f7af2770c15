// The screen keeper of the cards of compositors that arrange their outputs themselves: a
// layout written by OutputLayoutText, put back whole over a backend of its own, opened in
// the guard process (for mutter, a connection of its own to the session bus), unless the
// compositor no longer shows the layout the program set.
#ifndef BIVISOR_CARD_OUTPUT_KEEPER_H
#define BIVISOR_CARD_OUTPUT_KEEPER_H

#include "OutputBackend.h"
#include "ScreenKeeper.h"

#include <memory>

namespace BPrivate {

class OutputKeeper : public ScreenKeeper {
public:
	// Reaches the compositor; null with the reason when it cannot.
	typedef std::unique_ptr<OutputBackend> (*Opener)(std::string* error);

	explicit OutputKeeper(Opener open) : fOpen(open) {}

	status_t PutBack(const std::string& held, const std::string& set, bool* left,
		std::string* error) override;

private:
	Opener fOpen;
};

}	// namespace BPrivate

#endif
