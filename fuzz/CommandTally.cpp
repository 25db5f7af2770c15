#include "CommandTally.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Inputs between two writes: rare enough to cost nothing, often enough to lose little.
const uint64_t kInputsPerWrite = 256;

uint64_t sCodes = 0;
uint64_t sInputs = 0;

void
WriteTally()
{
	const char* folder = std::getenv("BIVISOR_FUZZ_TALLY");
	if (folder == NULL)
		return;
	const std::string path = std::string(folder) + "/" + std::to_string(getpid());
	if (FILE* file = std::fopen(path.c_str(), "w")) {
		std::fprintf(file, "%llu\n", static_cast<unsigned long long>(sCodes));
		std::fclose(file);
	}
}

}	// namespace

void
TallyCodes(size_t codes)
{
	if (sInputs++ == 0)
		std::atexit(WriteTally);
	sCodes += codes;
	if (sInputs % kInputsPerWrite == 0)
		WriteTally();
}
