#include "SessionCard.h"

#include "card/RandrCard.h"
#include "card/SessionCards.h"

#include <cstdlib>

namespace BPrivate {

bool
SettleAutoCard(SimEnvironment* environment, std::string* error)
{
	if (environment->sessionCard != SimEnvironment::kAutoCard)
		return true;
	std::string offers;
	switch (ChooseSessionCard(&offers)) {
		case SessionCardKind::kMutter:
			environment->sessionCard = SimEnvironment::kMutter;
			return true;
		case SessionCardKind::kWlroots:
			environment->sessionCard = SimEnvironment::kWlroots;
			return true;
		case SessionCardKind::kRandr:
			environment->sessionCard = SimEnvironment::kNoSessionCard;
			environment->randr = true;
			environment->randrDisplay = std::getenv("DISPLAY");
			return true;
		case SessionCardKind::kNone:
			break;
	}
	*error = "SIM_CARD: auto: " + UnsupportedSessionText(offers);
	return false;
}


std::unique_ptr<Card>
OpenRealCard(const SimEnvironment& environment, std::string* error)
{
	if (environment.sessionCard != SimEnvironment::kNoSessionCard) {
		bool mutter = environment.sessionCard == SimEnvironment::kMutter;
		std::unique_ptr<Card> card = OpenOutputCard(mutter ? SessionCardKind::kMutter
			: SessionCardKind::kWlroots, error);
		if (card == nullptr)
			*error = std::string("SIM_CARD: ") + (mutter ? "mutter: " : "wlroots: ") + *error;
		return card;
	}
	auto card = std::make_unique<RandrCard>(environment.randrDisplay);
	if (card->InitCheck(error) == B_OK)
		return card;
	*error = "SIM_CARD: randr: " + *error;
	return nullptr;
}

}	// namespace BPrivate
