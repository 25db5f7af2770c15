// What every test that starts the real program needs: its files read and written whole, and
// the environment it is started with.
#ifndef BIVISOR_TESTS_SUPPORT_PROGRAM_FILES_H
#define BIVISOR_TESTS_SUPPORT_PROGRAM_FILES_H

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Environment = std::vector<std::pair<std::string, std::string>>;

// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);
// Replaces the file; throws when it cannot be written.
void WriteFile(const std::string& path, const std::string& text);

// The records of a trace file, in order; a line that does not parse (the last one may still be
// on its way) is left out.
std::vector<nlohmann::json> ReadTraceRecords(const std::string& path);

// Ours, without any SIM_ or display variable, plus the given ones, which replace ours of
// the same name (the first of two would win).
std::vector<std::string> ChildEnvironment(const Environment& extra);

// The quoted form of a script string.
std::string Quote(const std::string& text);

}	// namespace testsupport

#endif
