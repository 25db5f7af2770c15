// The order in which a real card lists one head's modes, as a person choosing from the
// menus wants them: sizes from small to large, as the simulated card lists them; within a
// size the rate the monitor prefers first (else the one nearest 60 Hz, which every monitor
// syncs), so that choosing a size alone gives that rate, then the other rates from high to
// low; and each size and rate once (to the tenth of a hertz the labels show), the first of
// them kept. Pure; any thread.
#ifndef BIVISOR_CARD_MODE_ORDER_H
#define BIVISOR_CARD_MODE_ORDER_H

#include <Accelerant.h>

#include <vector>

namespace BPrivate {

struct ModeOffer {
	display_mode mode;
	bool preferred = false;		// the monitor says it prefers this one
};

std::vector<display_mode> OrderModes(const std::vector<ModeOffer>& modes);

}	// namespace BPrivate

#endif
