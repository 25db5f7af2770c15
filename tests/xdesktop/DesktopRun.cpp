/*
 * Runs the program on an X server of its own and lets a test act on it with real input. The
 * constructor brings up the server, a client that keeps it alive, the monitors and perhaps
 * openbox, in that order, because each step needs the ones before it. Start() then launches the
 * program and finds its window, which the other calls work on. The program writes its dumps and
 * trace into the run's temporary folder, and the waits read them again through the folder watch
 * until they say what the test needs.
 */
#include "DesktopRun.h"

#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace xdesktop {

using testsupport::ReadFile;
using testsupport::WriteFile;
using xwindow::Child;
using xwindow::Environment;
using xwindow::RunTool;

namespace {

// Rounds to the nearest whole number, for tools that take pixels: 1279.6 becomes "1280".
std::string
Number(float value)
{
	return std::to_string(int(std::lround(value)));
}


// Home, configuration and cache all lead to the given folder, so the user's own settings neither
// affect a run nor are changed by it.
xwindow::Environment
DisplayOf(const xwindow::XServer& server, const std::string& home)
{
	return {{"DISPLAY", server.Display()}, {"HOME", home}, {"XDG_CONFIG_HOME", home},
		{"XDG_CACHE_HOME", home}};
}

}	// namespace


std::string
DesktopRun::MissingTools()
{
	std::string missing = xwindow::XServer::MissingTools();
	for (const char* tool : {"openbox", "xrandr"}) {
		// The comma goes in only when a name is already there: with just these two missing the
		// text is "openbox, xrandr".
		if (!xwindow::OnPath(tool))
			missing += std::string(missing.empty() ? "" : ", ") + tool;
	}
	return missing;
}


DesktopRun::DesktopRun(const DesktopSetup& setup)
	:
	fSetup(setup)
{
	std::string pattern = (std::filesystem::temp_directory_path() / "bivisor-d-XXXXXX").string();
	// mkdtemp writes the folder's real name over the X's in place, so the pattern is the path
	// afterwards.
	if (mkdtemp(pattern.data()) == nullptr)
		throw std::runtime_error("cannot make a temporary folder");
	fFolder = pattern;
	std::filesystem::create_directory(Path("settings"));
	fX = std::make_unique<xwindow::XServer>(Path("xvfb.log"), setup.screen);
	// Held for the whole run: Xvfb resets, forgetting the monitors, when its last client goes.
	fClient = std::make_unique<XClient>(fX->Display());
	_SplitMonitors(setup.monitors);
	if (setup.windowManager)
		_StartWindowManager();
	fWatch = std::make_unique<testsupport::FolderWatch>(fFolder);
}


DesktopRun::~DesktopRun()
{
	// The program goes first, while the server and window manager it uses are still up, and the
	// folder last, since their logs are in it. With the error code remove_all reports a failure
	// there instead of throwing out of the destructor.
	fProgram.reset();
	fWindowManager.reset();
	fClient.reset();
	fX.reset();
	std::error_code ignored;
	std::filesystem::remove_all(fFolder, ignored);
}


void
DesktopRun::_SplitMonitors(const std::vector<BRect>& monitors) const
{
	for (size_t i = 0; i < monitors.size(); i++) {
		// A BRect includes its right and bottom edges, so a size is one more than Width() or
		// Height(). The rectangle (1280, 0, 2559, 1023) gives "1280/1280x1024/1024+1280+0".
		const BRect& monitor = monitors[i];
		// A millimetre a pixel is as good a size as any for a monitor that is not there.
		std::string geometry = Number(monitor.Width() + 1) + "/" + Number(monitor.Width() + 1)
			+ "x" + Number(monitor.Height() + 1) + "/" + Number(monitor.Height() + 1) + "+"
			+ Number(monitor.left) + "+" + Number(monitor.top);
		if (RunTool({"xrandr", "--setmonitor", "test-" + std::to_string(i), geometry, "none"},
				{{"DISPLAY", fX->Display()}}).status != 0)
			throw std::runtime_error("xrandr could not set up monitor " + geometry);
	}
}


// Openbox puts up its supporting-window property before it takes map requests, and one that
// comes in between is lost; a window it frames shows that it is ready.
void
DesktopRun::_StartWindowManager()
{
	fWindowManager = std::make_unique<Child>(std::vector<std::string>{"openbox",
		"--sm-disable"}, DisplayOf(*fX, fFolder), Path("openbox.log"));
	if (!fClient->WindowManagerFrames())
		throw std::runtime_error("openbox did not start: " + ReadFile(Path("openbox.log")));
}


void
DesktopRun::Start(const std::string& script)
{
	// Script and settings folder must be there before the program starts, as it gets their paths
	// through its environment.
	WriteFile(Path("desktop.sim"), script);
	Environment environment = DisplayOf(*fX, fFolder);
	environment.insert(environment.end(), {{"SIM_DISPLAY", "desktop"},
		{"SIM_SCRIPT", Path("desktop.sim")}, {"SIM_TRACE", Path("trace.jsonl")},
		{"SIM_SETTINGS", Path("settings")}});
	fProgram = std::make_unique<Child>(std::vector<std::string>{BIVISOR_SETUP_BINARY},
		environment, Path("program.log"));
	fWindow = FindWindow("Bivisor Setup");
	if (fWindow == 0)
		throw std::runtime_error("no window was mapped: " + ReadFile(Path("program.log")));
	fClient->Watch(fWindow);
}


xcb_window_t
DesktopRun::FindWindow(const std::string& title) const
{
	// The anchors keep "Bivisor Setup" from matching the About box's "Bivisor Setup Program" as
	// well.
	std::string id = fX->FindWindow("^" + title + "$");
	return id.empty() ? 0 : xcb_window_t(std::stoul(id));
}


json
DesktopRun::WaitForDump(const std::string& name)
{
	json dump;
	bool written = fWatch->WaitUntil([&] {
		// With exceptions off, a file that is only half written parses to a discarded value and
		// the wait goes on. A complete dump already there under this name is returned at once, so
		// each dump in a script needs a name of its own.
		dump = json::parse(ReadFile(Path(name)), nullptr, false);
		return !dump.is_discarded();
	});
	if (!written)
		throw std::runtime_error("the program wrote no " + name + ": "
			+ ReadFile(Path("program.log")));
	return dump;
}


std::vector<json>
DesktopRun::Trace() const
{
	return testsupport::ReadTraceRecords(Path("trace.jsonl"));
}


bool
DesktopRun::WaitForTrace(const std::function<bool(const std::vector<json>&)>& done)
{
	// The whole trace is read again at each try, so the condition may be called many times and
	// must not count on seeing a record only once.
	return fWatch->WaitUntil([&] { return done(Trace()); });
}


// xdotool's synchronous move waits for the pointer to move, which it never does when it is
// already there; it is nudged aside first.
void
DesktopRun::Click(BPoint where)
{
	// Whole pixels, so that two points within one pixel compare equal: 427.5 and 427.2 are both
	// 427. The remembered place starts at (-1, -1), which no point on the screen equals.
	BPoint pixel(std::floor(where.x), std::floor(where.y));
	if (pixel == fPointer)
		RunTool({"xdotool", "mousemove_relative", "--sync", "1", "0"},
			{{"DISPLAY", fX->Display()}});
	fX->Click(int(pixel.x), int(pixel.y));
	fPointer = pixel;
}


void
DesktopRun::Key(const std::string& name) const
{
	// The key goes to the window that has the focus, so a test should wait for the focus before it
	// presses one.
	RunTool({"xdotool", "key", name}, {{"DISPLAY", fX->Display()}});
}


void
DesktopRun::MoveWindow(xcb_window_t window, BPoint where) const
{
	// The wait is for the X window alone; the program may learn of the move later, which shows in
	// its trace.
	RunTool({"xdotool", "windowmove", "--sync", std::to_string(window), Number(where.x),
		Number(where.y)}, {{"DISPLAY", fX->Display()}});
}


// Openbox's close button is the last one in its title bar, at the frame's right.
int
DesktopRun::CloseWindow()
{
	if (fSetup.windowManager) {
		std::vector<std::string> extents = fClient->Property(fWindow, "_NET_FRAME_EXTENTS");
		if (extents.size() != 4)
			throw std::runtime_error("openbox did not frame the window");
		BRect content = fClient->ContentFrame(fWindow);
		// The extents come as left, right, top, bottom. With content right 654 and top 200 and
		// extents 1, 1, 20, 5, the click lands at (645, 190): 10 pixels in from the frame's right
		// edge and halfway up the title bar.
		Click(BPoint(content.right + std::stof(extents[1]) - 10,
			content.top - std::stof(extents[2]) / 2));
	} else
		fClient->RequestClose(fWindow);
	int status = fProgram->Wait(30);
	fProgram.reset();
	return status;
}


std::vector<BRect>
TracedFrames(const std::vector<json>& trace, const std::string& title)
{
	std::vector<BRect> frames;
	for (const json& record : trace) {
		// The defaults let records that lack a field be passed over instead of throwing.
		if (record.value("op", "") != "frame" || record.value("window", "") != title)
			continue;
		const json& frame = record.at("frame");
		// The four numbers are left, top, right, bottom, as BRect takes them. Frames keep the
		// trace's order, so the last one is the newest.
		frames.push_back(BRect(frame.at(0).get<float>(), frame.at(1).get<float>(),
			frame.at(2).get<float>(), frame.at(3).get<float>()));
	}
	return frames;
}

}	// namespace xdesktop
