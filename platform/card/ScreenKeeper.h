// How the guard process reaches a card's screen by itself: it puts back a state that the card
// captured (Card::Capture), unless the screen no longer shows the state the
// program set, which is then somebody else's change and stays. One kind of keeper for each
// card whose state is more than its mode.
//
// PutBack runs in the guard process once the program cannot: the program's connections are
// of no use there, so a keeper makes its own. One thread.
#ifndef BIVISOR_CARD_SCREEN_KEEPER_H
#define BIVISOR_CARD_SCREEN_KEEPER_H

#include <SupportDefs.h>

#include <string>

namespace BPrivate {

class ScreenKeeper {
public:
	virtual ~ScreenKeeper() = default;

	// B_OK when `held` is on the screen, or when `set` is given and the screen no longer
	// shows it (`left` is then true and nothing changed); else B_ERROR and why.
	virtual status_t PutBack(const std::string& held, const std::string& set, bool* left,
		std::string* error) = 0;
};

}	// namespace BPrivate

#endif
