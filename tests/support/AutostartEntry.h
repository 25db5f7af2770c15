// What the autostart entry runs in a session, for the tests that run it as a session would:
// its Exec line split at its blanks, with the build's folder of programs for the folder the
// install names.
#ifndef BIVISOR_TESTS_SUPPORT_AUTOSTART_ENTRY_H
#define BIVISOR_TESTS_SUPPORT_AUTOSTART_ENTRY_H

#include <string>
#include <vector>

namespace testsupport {

std::vector<std::string> AutostartCommand();

}	// namespace testsupport

#endif
