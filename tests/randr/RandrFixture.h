// A test with its own Xorg (dummy driver) and the program on it through SIM_CARD=randr:
// the X server's state is read from outside with xrandr, and its RandR notifications with a
// connection of the test's own, so that nothing of the card under test judges itself.
#ifndef BIVISOR_TESTS_RANDR_RANDR_FIXTURE_H
#define BIVISOR_TESTS_RANDR_RANDR_FIXTURE_H

#include "e2e/Harness.h"
#include "support/XorgServer.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace randrtest {

using namespace e2e;

// The screen as `xrandr --verbose` reports it: its size, the primary output, and for every
// connected output "WxH+X+Y MODEID ROTATION", or "off".
struct ScreenState {
	std::string size;
	std::string primary;
	std::map<std::string, std::string> outputs;

	bool operator==(const ScreenState& other) const = default;
};

std::ostream& operator<<(std::ostream& out, const ScreenState& state);

// The output's place without the mode's id: "WxH+X+Y ROTATION", or "off".
std::string Place(const ScreenState& state, const std::string& output);

// How many lines of the text contain the string.
size_t Lines(const std::string& text, const std::string& containing);

// An EDID of 128 bytes whose first 16 are its header, then the maker "BVS", a product and the
// serial number.
std::vector<uint8_t> Edid(uint8_t serial);

// The server times (milliseconds) of the RandR notifications the screen sends from the
// moment the watch starts.
class ChangeWatch {
public:
	explicit ChangeWatch(const std::string& display);
	~ChangeWatch();

	ChangeWatch(const ChangeWatch&) = delete;
	ChangeWatch& operator=(const ChangeWatch&) = delete;

	// Every notification that came until the server has answered a request sent now.
	std::vector<uint32_t> Changes();
	// Waits until more than `seen` notifications have come, at most until the deadline;
	// false when it passed first.
	bool WaitForMore(size_t seen, std::chrono::steady_clock::time_point deadline);
	// The server's time now, on the clock of the notifications.
	uint32_t ServerTime();

private:
	void _Take();
	void _Keep(xcb_generic_event_t* event);

	xcb_connection_t* fConnection = nullptr;
	xcb_window_t fClockWindow = 0;
	uint8_t fEventBase = 0;
	std::optional<uint32_t> fServerTime;
	std::vector<uint32_t> fChanges;
};

class RandrTest : public ::testing::Test {
protected:
	explicit RandrTest(int depth = 24) : fDepth(depth) {}

	void SetUp() override;

	// Starts a run of the session and returns once its tried mode has been set.
	Running StartTrial(const std::string& script);
	// Waits until the screen is `wanted`, at most until the deadline; how long it took.
	std::optional<std::chrono::steady_clock::duration> WaitForScreen(const ScreenState& wanted,
		ChangeWatch& watch, std::chrono::steady_clock::time_point deadline);
	// The front window's text in a dump: an alert's, or "" for the program's window.
	static std::string FrontText(const json& dump);

	// Runs xrandr on the test's server; fails the test when it fails.
	std::string Xrandr(const std::vector<std::string>& arguments);
	ScreenState Screen();
	// DUMMY0 in 1024x768 alone; DUMMY1 connected (it has been shown once) but off.
	void TwoOutputsOneLit();
	// Gives the output a "ConnectorType" property, a TV connector's by default, as a TV-out
	// would.
	void DeclareTvConnector(const std::string& output, const std::string& type = "TV-SVideo");
	// Publishes an enum property of atoms on the output as a driver does: its values, then
	// the one in force.
	void DeclareEnumProperty(const std::string& output, const std::string& name,
		const std::vector<std::string>& values, const std::string& current);
	// Sets an INTEGER property of 8, 16 or 32 bits a value (the bytes in the host's order).
	void SetOutputProperty(const std::string& output, const std::string& name, uint8_t format,
		const std::vector<uint8_t>& bytes);
	// The value `xrandr --verbose` shows for the output's property; empty when it has none.
	std::string OutputProperty(const std::string& output, const std::string& name);
	// The dump's window of the program, one of its views by label or name, one of its menus.
	static const json& ProgramWindow(const json& dump);
	static const json& View(const json& dump, const std::string& label);
	static const json& Menu(const json& dump, const std::string& label);

	int fDepth;
	std::unique_ptr<testsupport::XorgServer> fX;
	Session fSession;
};

}	// namespace randrtest

#endif
