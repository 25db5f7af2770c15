// A private Xorg with the dummy video driver for one test: real RandR with several outputs
// and no GPU. It needs root. Its configuration and log live in a folder of its own, it takes
// a free display number (-displayfd) and is stopped by its PID, so tests may run side by side.
#ifndef BIVISOR_TESTS_SUPPORT_XORG_SERVER_H
#define BIVISOR_TESTS_SUPPORT_XORG_SERVER_H

#include <sys/types.h>

#include <memory>
#include <string>

namespace testsupport {

class XorgServer {
public:
	// Starts a server whose root window has `depth` bits and returns once it accepts
	// connections; null with the reason (the end of its log included) when it cannot start.
	static std::unique_ptr<XorgServer> Start(int depth, std::string* why);
	// Stops it (SIGTERM, then SIGKILL after a few seconds) and removes its folder.
	~XorgServer();

	XorgServer(const XorgServer&) = delete;
	XorgServer& operator=(const XorgServer&) = delete;

	const std::string& Display() const { return fDisplay; }
	const std::string& Folder() const { return fFolder; }

	// Stops the server now; the display is gone afterwards.
	void Stop();

private:
	XorgServer() = default;

	std::string fFolder;
	std::string fDisplay;
	pid_t fPid = -1;
};

// Whether a missing X server must fail the test rather than skip it: on CI (CI=true).
bool XorgRequired();

}	// namespace testsupport

#endif
