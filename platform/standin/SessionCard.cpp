#include "SessionCard.h"

namespace BPrivate {

bool
SettleAutoCard(SimEnvironment* environment, std::string* error)
{
	if (!environment->autoCard)
		return true;
	std::string unsupported;
	environment->realCard = ChooseSessionCard(&unsupported);
	if (environment->realCard == nullptr) {
		*error = unsupported;
		return false;
	}
	environment->autoCard = false;
	return true;
}


std::unique_ptr<Card>
OpenRealCard(const SimEnvironment& environment, std::string* error)
{
	const SessionCardType& type = *environment.realCard;
	std::unique_ptr<Card> card = type.open(environment.realDisplay, error);
	if (card == nullptr)
		*error = std::string("SIM_CARD: ") + type.name + ": " + *error;
	return card;
}

}	// namespace BPrivate
