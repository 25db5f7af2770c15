// What must hold of the settings window in every dump and of every mode the program sets,
// whatever the card and the user did before: shared by the fault and the soak tests.
#ifndef BIVISOR_TESTS_E2E_SOAK_INVARIANTS_H
#define BIVISOR_TESTS_E2E_SOAK_INVARIANTS_H

#include "Harness.h"

#include <set>
#include <string>
#include <vector>

namespace e2e {

// The problems of one dump taken while no alert was expected on screen; empty when none.
std::vector<std::string> WindowProblems(const json& dump);

// The labels of the Resolution field's items in a dump.
std::set<std::string> ResolutionLabels(const json& dump);

// "WIDTHxHEIGHT" of a MODE, as the Resolution menu labels it.
std::string ResolutionOf(const json& mode);

}	// namespace e2e

#endif
