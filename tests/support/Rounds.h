// How many rounds the long randomised tests (the soak, the kills during a save) run. The
// sanitizers' builds run the program several times slower, so there each runs a quarter of
// its rounds: the same paths, reached fewer times over.
#ifndef BIVISOR_TESTS_SUPPORT_ROUNDS_H
#define BIVISOR_TESTS_SUPPORT_ROUNDS_H

#include <algorithm>

namespace testsupport {

constexpr int
Rounds(int rounds)
{
#ifdef BIVISOR_SANITIZED
	return std::max(1, rounds / 4);
#else
	return rounds;
#endif
}

}	// namespace testsupport

#endif
