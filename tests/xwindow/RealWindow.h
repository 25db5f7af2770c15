// One run of the real bivisor-setup binary in a real window on a private X server: the
// program's script only waits and dumps, the test acts with real X input and watches the X
// screen, the trace and the dumps.
#ifndef BIVISOR_TESTS_XWINDOW_REAL_WINDOW_H
#define BIVISOR_TESTS_XWINDOW_REAL_WINDOW_H

#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"

#include "Layout.h"
#include "XServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace xwindow {

using testsupport::FolderWatch;

class RealWindow {
public:
	RealWindow();
	~RealWindow();

	std::string Path(const std::string& name) const { return fFolder + "/" + name; }

	// Runs the program headless on the script to its end and returns its dump `name`: what
	// the same steps give without a real window, to compare with.
	json HeadlessDump(const std::string& script, const std::string& name);

	// Starts the program in a window with the script and waits until the window is mapped.
	void Start(const std::string& script);
	// Waits for the program's dump `name` (a path relative to the run's folder).
	json WaitForDump(const std::string& name);
	std::vector<json> Trace() const;
	bool WaitForTrace(const std::function<bool(const std::vector<json>&)>& done);

	// Clicks a point of the simulated screen through the X server.
	void Click(BPoint where) const;
	Picture Screen() const { return fX->Capture(); }
	// The pixel of a picture at a point of the simulated screen.
	uint32_t At(const Picture& picture, BPoint where) const;
	// Takes pictures until one satisfies `done`; nothing tells when a client redraws.
	bool WaitForScreen(const std::function<bool(const Picture&)>& done);

	// Where the window was when it was first mapped, and where it is now.
	Geometry WindowGeometry() const { return fGeometry; }
	Geometry CurrentGeometry() const;
	// Moves the pointer to a point of the X screen.
	void MovePointer(int x, int y) const { fX->MovePointer(x, y); }
	// Clicks the window's close box and returns the program's exit status.
	int CloseWindow(BRect content, const std::string& title);
	// Ends the X server under the running program and returns the program's exit status.
	int LoseDisplay();
	std::string ProgramLog() const;

private:
	std::string fFolder;
	std::unique_ptr<XServer> fX;
	std::unique_ptr<FolderWatch> fWatch;
	std::unique_ptr<Child> fProgram;
	Geometry fGeometry;
};

using testsupport::Quote;
uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue);

}	// namespace xwindow

#endif
