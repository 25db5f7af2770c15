#include "AutostartEntry.h"

#include "ProgramFiles.h"

#include <sstream>
#include <stdexcept>

namespace testsupport {

std::vector<std::string>
AutostartCommand()
{
	std::istringstream entry(ReadFile(std::string(BIVISOR_SOURCE_DIR)
		+ "/platform/session/bivisor-apply-default.desktop.in"));
	std::string line;
	while (std::getline(entry, line) && line.rfind("Exec=", 0) != 0)
		;
	std::istringstream words(line.substr(5));
	std::vector<std::string> command;
	for (std::string word; words >> word;) {
		size_t at = word.find("@bindir@");
		if (at != std::string::npos)
			word.replace(at, 8, BIVISOR_BINARY_DIR);
		command.push_back(word);
	}
	if (command.empty())
		throw std::runtime_error("the autostart entry has no Exec line");
	return command;
}

}	// namespace testsupport
