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

// The label of the settings window's marked Output item; "" when none is marked.
std::string MarkedOutput(const json& dump);

// The text the named field of the settings window shows; "" when there is no such field.
std::string FieldShown(const json& dump, const std::string& field);

// The mode of the current workspace.
const json& CurrentMode(const json& dump);

}	// namespace e2e

#endif
