// One run of the real bivisor-setup binary with SIM_DISPLAY=desktop on a private Xvfb, with
// openbox as the window manager or with none, optionally with the screen split into RandR
// monitors. The program's script only waits and dumps; the test acts with real X input
// (xdotool) and looks at the X windows from outside, at the trace and at the dumps.
#ifndef BIVISOR_TESTS_XDESKTOP_DESKTOP_RUN_H
#define BIVISOR_TESTS_XDESKTOP_DESKTOP_RUN_H

#include "XClient.h"

#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"
#include "xwindow/Layout.h"
#include "xwindow/XServer.h"

#include <memory>
#include <string>
#include <vector>

namespace xdesktop {

using xwindow::json;

struct DesktopSetup {
	bool windowManager = false;
	std::string screen = "1280x1024x24";
	std::vector<BRect> monitors;		// none: the server's own, the whole screen
};

class DesktopRun {
public:
	explicit DesktopRun(const DesktopSetup& setup);
	~DesktopRun();

	// The tools the runs need, or "" when all are there.
	static std::string MissingTools();

	std::string Path(const std::string& name) const { return fFolder + "/" + name; }
	XClient& X() { return *fClient; }

	// Starts the program with the script and waits until its window is mapped.
	void Start(const std::string& script);
	xcb_window_t Window() const { return fWindow; }
	// The first mapped window whose title is exactly `title`; 0 when none comes.
	xcb_window_t FindWindow(const std::string& title) const;
	json WaitForDump(const std::string& name);
	std::vector<json> Trace() const;
	bool WaitForTrace(const std::function<bool(const std::vector<json>&)>& done);

	// Real input at a point of the screen, and a key by its X name ("Escape", "Return").
	void Click(BPoint where);
	void Key(const std::string& name) const;
	void MoveWindow(xcb_window_t window, BPoint where) const;
	xwindow::Picture Screen() const { return fX->Capture(); }

	// Closes the program's window as the window manager's user would (its close button),
	// or without one as a window manager would ask; returns the program's exit status.
	int CloseWindow();

private:
	void _SplitMonitors(const std::vector<BRect>& monitors) const;
	void _StartWindowManager();

	DesktopSetup fSetup;
	std::string fFolder;
	std::unique_ptr<xwindow::XServer> fX;
	std::unique_ptr<XClient> fClient;
	std::unique_ptr<xwindow::Child> fWindowManager;
	std::unique_ptr<testsupport::FolderWatch> fWatch;
	std::unique_ptr<xwindow::Child> fProgram;
	xcb_window_t fWindow = 0;
	BPoint fPointer{-1, -1};
};

// The frames the trace tells for the window, in order.
std::vector<BRect> TracedFrames(const std::vector<json>& trace, const std::string& title);

}	// namespace xdesktop

#endif
