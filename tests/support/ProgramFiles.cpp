/*
 * Reads and writes whole files, parses trace files line by line and builds the environment for a
 * child process. Reading is lenient, giving an empty text or skipping a bad line, while a failed
 * write throws.
 */
#include "ProgramFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace testsupport {

std::string
ReadFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}


void
WriteFile(const std::string& path, const std::string& text)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out << text;
	if (!out)
		throw std::runtime_error("cannot write " + path);
}


std::vector<std::string>
ChildEnvironment(const Environment& extra)
{
	std::vector<std::string> result;
	for (char** entry = environ; *entry != nullptr; entry++) {
		// Finding a prefix at position 0 is a "starts with" test.
		std::string variable = *entry;
		if (variable.rfind("SIM_", 0) == 0 || variable.rfind("DISPLAY=", 0) == 0
			|| variable.rfind("WAYLAND_DISPLAY=", 0) == 0)
			continue;
		bool replaced = false;
		// The "=" keeps a given PATH from also removing PATHS.
		for (const auto& given : extra)
			replaced = replaced || variable.rfind(given.first + "=", 0) == 0;
		if (!replaced)
			result.push_back(variable);
	}
	for (const auto& [name, value] : extra)
		result.push_back(name + "=" + value);
	return result;
}


std::string
Quote(const std::string& text)
{
	std::string quoted = "\"";
	for (char c : text) {
		// A quote or backslash gets a backslash before it: a"b becomes "a\"b".
		if (c == '"' || c == '\\')
			quoted += '\\';
		quoted += c;
	}
	return quoted + "\"";
}

std::vector<nlohmann::json>
ReadTraceRecords(const std::string& path)
{
	std::vector<nlohmann::json> records;
	std::istringstream lines(ReadFile(path));
	for (std::string line; std::getline(lines, line);) {
		// With exceptions off, a half-written line yields a discarded value instead of throwing.
		nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
		if (!record.is_discarded())
			records.push_back(std::move(record));
	}
	return records;
}

}	// namespace testsupport
