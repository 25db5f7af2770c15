// What a fuzz target asserts beyond "does not crash": a broken promise of the code under test
// ends the process at once, so that libFuzzer keeps the input and the corpus run fails.
#ifndef BIVISOR_FUZZ_FUZZ_CHECK_H
#define BIVISOR_FUZZ_FUZZ_CHECK_H

#include <cstdio>
#include <cstdlib>

// A macro rather than a function, so that the message names the file and line of the promise.
#define FUZZ_CHECK(condition) \
	do { \
		if (!(condition)) { \
			std::fprintf(stderr, "%s:%d: promise broken: %s\n", __FILE__, __LINE__, \
				#condition); \
			std::abort(); \
		} \
	} while (false)

#endif
