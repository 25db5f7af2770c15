// bivisor-apply-default: puts the stored default of the current workspace on the real screen
// at login, without a window, when it was saved for the monitors connected now; a laptop
// docked to other monitors is left as it is. A session has no workspace of its own to
// remember, so the current workspace is the first, as the platform starts in.
//
// It reads the stand-in's variables: SIM_CARD must name a real screen (randr or
// randr:DISPLAY, wlroots, mutter, or auto for the one the session offers), SIM_SETTINGS
// names the stored defaults as for the program. Status 0 when the default is on the screen
// (or none is stored), 1 when the screen refused it, 2 for an unusable variable or display.
// Mutter remembers only the configurations its own settings made, and the program sets
// its monitors for the session alone, so on mutter too this step is what brings a saved
// mode back.
#include "standin/Environment.h"
#include "standin/SessionCard.h"
#include "server/StartMode.h"
#include "server/StoredDefaults.h"
#include "support/MessageLine.h"

#include <cstdlib>
#include <cstring>

using namespace BPrivate;

namespace {

const uint32 kCurrentWorkspace = 0;


int
Fail(int status, const std::string& line)
{
	WriteMessageLine("bivisor-apply-default: " + line);
	return status;
}

}	// namespace


int
main()
{
	SimEnvironment environment;
	std::string error;
	if (!ReadEnvironment([](const char* name) { return std::getenv(name); }, &environment,
			&error))
		return Fail(2, error);
	if (!SettleAutoCard(&environment, &error))
		return Fail(2, error);
	if (environment.realCard == nullptr)
		return Fail(2, "SIM_CARD: only a real screen (" + SessionCardNames() + " or auto) "
			"keeps a stored default");
	std::unique_ptr<Card> card = OpenRealCard(environment, &error);
	if (card == nullptr)
		return Fail(2, error);
	StoredDefaults defaults;
	std::string warning;
	if (!defaults.Load(environment.settingsFolder, &warning, card->Monitors()))
		return Fail(2, "SIM_SETTINGS: " + warning);
	if (!warning.empty())
		WriteMessageLine("warning: " + warning);
	std::optional<display_mode> stored = defaults.Default(kCurrentWorkspace);
	if (!stored)
		return 0;
	display_mode current;
	if (card->GetCurrentMode(&current) == B_OK
		&& memcmp(&current, &*stored, sizeof(current)) == 0)
		return 0;
	stored = SettableDefault(defaults, *card, kCurrentWorkspace, &error);
	if (!stored || card->SetMode(*stored, &error) != B_OK)
		return Fail(1, "the stored default cannot be set: " + error);
	return 0;
}
