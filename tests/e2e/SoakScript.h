// A long script of random user actions on a learnt card, made from a fixed seed, and what the
// soak checks afterwards: the dumps it takes, the output each dump must show marked, and the
// confirmed actions, each with the dumps taken just before and just after it.
#ifndef BIVISOR_TESTS_E2E_SOAK_SCRIPT_H
#define BIVISOR_TESTS_E2E_SOAK_SCRIPT_H

#include "SoakCard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct SoakDump {
	std::string name;
	std::string output;		// the output the user last chose successfully
	int line = 0;			// the script line of the dump command
};

struct SoakConfirmation {
	std::string action;		// "test", "use" or "save"
	std::string before;		// the dump taken right before the button was clicked
	std::string after;		// the dump taken once the action and its wait were over
};

struct SoakScript {
	std::string text;
	int actions = 0;
	std::vector<SoakDump> dumps;
	std::vector<SoakConfirmation> confirmations;
};

// Writes `actions` random actions, dumping every `dumpEvery` of them and around every
// confirmed action, and closing the window at the end.
SoakScript WriteSoakScript(const SoakCard& card, uint32_t seed, int actions, int dumpEvery);

}	// namespace e2e

#endif
