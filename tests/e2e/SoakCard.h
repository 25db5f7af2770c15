// What a soak needs to know of a card before it writes its long script: which outputs the
// window enables, the Resolution labels of each output, and the outputs whose TV-head menu a
// two-head mode enables. A short first run of the program finds it out.
#ifndef BIVISOR_TESTS_E2E_SOAK_CARD_H
#define BIVISOR_TESTS_E2E_SOAK_CARD_H

#include "Harness.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace e2e {

// The Output menu's items in menu order.
extern const std::vector<std::string> kOutputs;

struct SoakCard {
	std::string openedOutput;		// the output marked when the window opens
	std::set<std::string> enabledOutputs;
	std::map<std::string, std::vector<std::string>> resolutions;		// by output
	std::set<std::string> tvHeadOutputs;
};

// Makes the session use the built-in card and runs the learning script on it; a failed run is
// reported as a test failure and leaves the card's facts empty.
SoakCard LearnCard(Session& session, const std::string& card);

}	// namespace e2e

#endif
