// Small helpers of the card tests: built-in cards, and modes picked from their lists.
#ifndef BIVISOR_TESTS_CARD_FIXTURES_H
#define BIVISOR_TESTS_CARD_FIXTURES_H

#include "platform/card/CardProfile.h"
#include "platform/card/SimulatedCard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace BPrivate {

inline CardProfile
BuiltIn(const std::string& name)
{
	CardProfile profile;
	EXPECT_TRUE(GetBuiltInProfile(name, &profile)) << name;
	return profile;
}

// The listed mode of that size, pixel clock and colour space; a zero record (which the test
// then fails on) when the card does not list it.
inline display_mode
Listed(const CardProfile& profile, uint16 width, uint16 height, uint32 clock, uint32 space)
{
	for (const display_mode& mode : profile.modes) {
		if (mode.timing.h_display == width && mode.timing.v_display == height
			&& mode.timing.pixel_clock == clock && mode.space == space)
			return mode;
	}
	ADD_FAILURE() << profile.name << " lists no " << width << "x" << height << " at "
		<< clock << " kHz in space " << space;
	return display_mode{};
}

inline bool
SameMode(const display_mode& a, const display_mode& b)
{
	return memcmp(&a, &b, sizeof(a)) == 0;
}

}	// namespace BPrivate

#endif
