// A private X server (Xvfb) for one test, and the X tools that act on it: xdotool for real
// pointer input and window lookup, ImageMagick's import for pictures of the whole screen.
#ifndef BIVISOR_TESTS_XWINDOW_XSERVER_H
#define BIVISOR_TESTS_XWINDOW_XSERVER_H

#include "Process.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace xwindow {

// A picture of the X screen, 8-bit RGB.
struct Picture {
	int width = 0;
	int height = 0;
	std::vector<uint8_t> rgb;

	// The pixel at x, y as 0xRRGGBB; 0xFF000000 outside the picture.
	uint32_t At(int x, int y) const;
};

// Where a window is on the X screen.
struct Geometry {
	int x = 0;
	int y = 0;
	int width = 0;
	int height = 0;
};

class XServer {
public:
	// The tools the tests need, or "" when all are there.
	static std::string MissingTools();

	// Starts Xvfb with a screen of that size and returns once it accepts connections; Xvfb
	// picks a free display number and reports it through -displayfd only then.
	explicit XServer(const std::string& logPath, const std::string& screen = "1280x1024x24");

	const std::string& Display() const { return fDisplay; }
	Environment DisplayEnvironment() const { return {{"DISPLAY", fDisplay}}; }

	// The id of the first window whose name matches, waiting for it up to `timeoutSeconds`.
	std::string FindWindow(const std::string& name, int timeoutSeconds = 30) const;
	Geometry WindowGeometry(const std::string& window) const;
	// Moves the pointer to x, y of the screen, waits until it is there, and clicks button 1.
	void Click(int x, int y) const;
	// Moves the pointer to x, y of the screen and waits until it is there.
	void MovePointer(int x, int y) const;
	Picture Capture() const;

private:
	ToolResult _Run(const std::vector<std::string>& argv) const;

	std::unique_ptr<Child> fServer;
	std::string fDisplay;
};

}	// namespace xwindow

#endif
