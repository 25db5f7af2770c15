// bivisor-apply-default: puts the stored default of the current workspace on the real screen
// at login, without a window, when it was saved for the monitors connected now; a laptop
// docked to other monitors is left as it is. With --follow it stays for the session and does
// the same each time the set of connected monitors changes, until the session ends.
//
// It reads the stand-in's variables: SIM_CARD must name a real screen (randr or randr:DISPLAY,
// wlroots, mutter, kwin, or auto for the one the session offers), SIM_SETTINGS names the
// stored defaults as for the program. Status 0 when the default is on the screen (or none is
// stored), or, following, when the session has ended; 1 when the screen refused it; 2 for an
// unusable argument, variable or display. Only one follows each screen: a second one ends at
// once with status 0, saying so.
// Mutter remembers only the configurations its own settings made, and the program sets
// its monitors for the session alone, so on mutter too this step is what brings a saved
// mode back.
#include "MonitorFollower.h"
#include "SavedDefault.h"
#include "card/SessionCards.h"
#include "guard/ScreenLock.h"
#include "standin/Environment.h"
#include "standin/SessionCard.h"
#include "support/MessageLine.h"

#include <cstdlib>
#include <cstring>

using namespace BPrivate;

namespace {

int
Fail(int status, const std::string& line)
{
	WriteMessageLine("bivisor-apply-default: " + line);
	return status;
}


int
PutOnce(Card& card, const std::string& settingsFolder)
{
	std::string error;
	switch (PutSavedDefault(card, settingsFolder, &error)) {
		case SavedDefaultOutcome::kRefused:
			return Fail(1, error);
		case SavedDefaultOutcome::kUnusableSettings:
			return Fail(2, error);
		case SavedDefaultOutcome::kNoneSaved:
		case SavedDefaultOutcome::kShownAlready:
		case SavedDefaultOutcome::kSet:
			break;
	}
	return 0;
}


int
Follow(Card& card, const SimEnvironment& environment)
{
	std::string screen = environment.realCard->screen(environment.realDisplay);
	std::string server = environment.realCard->server(environment.realDisplay);
	ScreenLock followerLock;
	std::string error;
	status_t locked = followerLock.Take(ScreenLock::kFollowUse, server, &error);
	if (locked == B_BUSY)
		return Fail(0, "the monitors of \"" + screen + "\" are followed already");
	if (locked != B_OK)
		return Fail(2, error);
	if (FollowMonitors(card, environment.settingsFolder, server, &error) != B_OK)
		return Fail(2, error);
	return 0;
}

}	// namespace


int
main(int argc, char** argv)
{
	bool follow = argc == 2 && strcmp(argv[1], "--follow") == 0;
	if (argc > 1 && !follow)
		return Fail(2, std::string("unknown argument \"") + argv[1] + "\"; the only one is "
			"--follow");
	SimEnvironment environment;
	std::string error;
	if (!ReadEnvironment([](const char* name) { return std::getenv(name); }, &environment,
			&error))
		return Fail(2, error);
	if (!SettleAutoCard(&environment, &error))
		return Fail(2, "SIM_CARD: auto: " + error);
	if (environment.realCard == nullptr)
		return Fail(2, "SIM_CARD: only a real screen (" + SessionCardNames() + " or auto) "
			"keeps a stored default");
	std::unique_ptr<Card> card = OpenRealCard(environment, &error);
	if (card == nullptr)
		return Fail(2, error);
	return follow ? Follow(*card, environment) : PutOnce(*card, environment.settingsFolder);
}
