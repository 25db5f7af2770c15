// How a workspace begins: in its stored default when the card can set that mode now. The
// display server's start and the login step that puts a saved mode back on a real screen
// both follow this rule. Any thread may call it.
#ifndef BIVISOR_SERVER_START_MODE_H
#define BIVISOR_SERVER_START_MODE_H

#include <Accelerant.h>
#include <SupportDefs.h>

#include <optional>
#include <string>

namespace BPrivate {

class Card;
class StoredDefaults;

// The stored default of `workspace` when the card can set it; none when nothing is stored
// for the workspace, or when the card refuses the mode (the card's reason in *reason).
std::optional<display_mode> SettableDefault(const StoredDefaults& defaults, const Card& card,
	uint32 workspace, std::string* reason = nullptr);

}	// namespace BPrivate

#endif
