// Private headless compositors for one test program, each with a runtime folder of its own
// and stopped by its PID: sway on the headless backend, run as nobody since it refuses root
// (the test's own clients, as root, still reach its sockets), mutter with virtual monitors
// on a session bus of its own, and KWin with virtual outputs, likewise. Their state is read
// from outside with their own tools: sway's IPC through swaymsg, mutter's display
// configuration through busctl, KWin's outputs through kscreen-doctor.
#ifndef BIVISOR_TESTS_SUPPORT_COMPOSITORS_H
#define BIVISOR_TESTS_SUPPORT_COMPOSITORS_H

#include "e2e/Harness.h"
#include "xwindow/Process.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Every output by name: "WxH+X+Y" while it is on, else "off".
typedef std::map<std::string, std::string> OutputPlaces;

class SwayServer {
public:
	// Starts sway with `outputs` headless outputs and returns once its sockets are there;
	// null with the reason when it cannot start.
	static std::unique_ptr<SwayServer> Start(int outputs, std::string* why);
	// Stops it (SIGTERM, then SIGKILL after a few seconds) and removes its folder.
	~SwayServer();

	SwayServer(const SwayServer&) = delete;
	SwayServer& operator=(const SwayServer&) = delete;

	// XDG_RUNTIME_DIR and WAYLAND_DISPLAY for its clients.
	xwindow::Environment ClientEnvironment() const;
	// Runs swaymsg with the arguments; its stdout, or "" with a failed status.
	std::string Swaymsg(const std::vector<std::string>& arguments, int* status = nullptr) const;
	OutputPlaces Outputs() const;
	// Every output on in `size`, side by side in name order.
	void Arrange(const std::string& size) const;
	pid_t Pid() const;

private:
	SwayServer() = default;

	std::string fFolder;
	std::string fSocket;
	std::string fIpcSocket;
	std::unique_ptr<xwindow::Child> fProcess;
};

class MutterServer {
public:
	// Starts mutter with one virtual monitor of each size ("WxH") and returns once its
	// display configuration is on its bus; null with the reason when it cannot start.
	static std::unique_ptr<MutterServer> Start(const std::vector<std::string>& monitors,
		std::string* why);
	~MutterServer();

	MutterServer(const MutterServer&) = delete;
	MutterServer& operator=(const MutterServer&) = delete;

	// XDG_RUNTIME_DIR, WAYLAND_DISPLAY and DBUS_SESSION_BUS_ADDRESS for its clients.
	xwindow::Environment ClientEnvironment() const;
	// GetCurrentState as busctl's JSON data.
	std::string CurrentState() const;
	OutputPlaces Outputs() const;
	pid_t Pid() const { return fMutter; }

private:
	MutterServer() = default;

	std::string fFolder;
	std::string fBus;
	pid_t fMutter = -1;
	std::unique_ptr<xwindow::Child> fProcess;
};

class KwinServer {
public:
	// Starts KWin with `outputs` virtual outputs of `width` x `height` and returns once its
	// outputs can be read; null with the reason when it cannot start.
	static std::unique_ptr<KwinServer> Start(int outputs, int width, int height,
		std::string* why);
	~KwinServer();

	KwinServer(const KwinServer&) = delete;
	KwinServer& operator=(const KwinServer&) = delete;

	// XDG_RUNTIME_DIR and WAYLAND_DISPLAY for its clients, and a session bus nobody owns.
	xwindow::Environment ClientEnvironment() const;
	// Runs kscreen-doctor with the arguments; its stdout, or "" with a failed status.
	std::string KscreenDoctor(const std::vector<std::string>& arguments,
		int* status = nullptr) const;
	// Every output as kscreen-doctor's JSON gives it.
	nlohmann::json Layout() const;
	OutputPlaces Outputs() const;

private:
	KwinServer() = default;

	std::string fFolder;
	pid_t fKwin = -1;
	std::unique_ptr<xwindow::Child> fProcess;
};

// The screen guard the program forked at its start (its first child); -1 when there is none.
pid_t GuardOf(pid_t program);
// Waits for a process that need not be our child to end, at most `timeoutMs`.
bool WaitForEnd(pid_t pid, int timeoutMs);

// Starts the script, which tries a mode and then waits; once the mode is set and on the
// screen, kills the program and expects its guard to put back the outputs it found, and
// prints how long the guard took.
void ExpectGuardRestoresAfterKill(e2e::Session& session, const std::string& script,
	const std::function<OutputPlaces()>& outputs);

// Starts the script, which tests a mode; once the mode is on the screen, stops the
// compositor (SIGSTOP of `compositor`) past the end of the test and the time it is given to
// answer, then lets it go on: the outputs it found must come back, and the program end
// normally, having said that the compositor did not answer and then did, with no alert that
// the way back or a mode failed. Prints how long the way back took once the compositor went on.
void ExpectTheWayBackWaitsForAStoppedCompositor(e2e::Session& session,
	const std::string& script, pid_t compositor, const std::function<OutputPlaces()>& outputs);

// Starts the script, which tests a mode; once the mode is on the screen, kills the
// compositor: the program must end as on a lost screen, with status 4 and one of `lines`
// (each ending in a newline) as its last line, and tell of no set refused. A request under
// way when the compositor went may have been told first as unanswered.
void ExpectAKilledCompositorEndsTheProgram(e2e::Session& session, const std::string& script,
	pid_t compositor, const std::vector<std::string>& lines);

}	// namespace testsupport

#endif
