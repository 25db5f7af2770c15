#include "SavedDefault.h"

#include "server/StartMode.h"
#include "server/StoredDefaults.h"
#include "support/MessageLine.h"

namespace BPrivate {

namespace {

const uint32 kSessionWorkspace = 0;

}	// namespace


SavedDefaultOutcome
PutSavedDefault(Card& card, const std::string& settingsFolder, std::string* error)
{
	StoredDefaults defaults;
	std::string warning;
	if (!defaults.Load(settingsFolder, &warning, card.Monitors(), card.FormerMonitors())) {
		*error = "SIM_SETTINGS: " + warning;
		return SavedDefaultOutcome::kUnusableSettings;
	}
	if (!warning.empty())
		WriteMessageLine("warning: " + warning);
	std::optional<display_mode> stored = defaults.Default(kSessionWorkspace);
	if (!stored)
		return SavedDefaultOutcome::kNoneSaved;
	if (card.ShowsExactly(*stored))
		return SavedDefaultOutcome::kShownAlready;
	stored = SettableDefault(defaults, card, kSessionWorkspace, error);
	if (!stored || card.SetMode(*stored, error) != B_OK) {
		*error = "the stored default cannot be set: " + *error;
		return SavedDefaultOutcome::kRefused;
	}
	return SavedDefaultOutcome::kSet;
}

}	// namespace BPrivate
