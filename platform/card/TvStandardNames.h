// The platform's TV standards in the names drivers give them: a driver lists the standards
// its TV encoder offers in its own spelling ("PAL", "pal", "NTSC-M"), and a card sets and
// reads them by those names. Pure functions; any thread.
#ifndef BIVISOR_CARD_TV_STANDARD_NAMES_H
#define BIVISOR_CARD_TV_STANDARD_NAMES_H

#include <SupportDefs.h>

#include <optional>
#include <string>
#include <vector>

namespace BPrivate {

// The driver's name for the platform's standard (kTvStandardPal or kTvStandardNtsc) among
// those it lists; none when it offers none.
std::optional<std::string> TvStandardName(const std::vector<std::string>& listed,
	uint32 standard);
// The platform's standard that a listed name is; 0 for any other standard (SECAM, PAL-M,
// ...) or none.
uint32 TvStandardOfName(const std::vector<std::string>& listed, const std::string& name);

}	// namespace BPrivate

#endif
