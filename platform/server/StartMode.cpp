/*
 * Asks the card about a workspace's stored mode only when there is one, so `reason` stays
 * untouched when nothing is stored.
 */
#include "StartMode.h"

#include "StoredDefaults.h"
#include "card/Card.h"

namespace BPrivate {

std::optional<display_mode>
SettableDefault(const StoredDefaults& defaults, const Card& card, uint32 workspace,
	std::string* reason)
{
	std::optional<display_mode> stored = defaults.Default(workspace);
	if (stored && card.CanSetMode(*stored, reason) != B_OK)
		return std::nullopt;
	return stored;
}

}	// namespace BPrivate
