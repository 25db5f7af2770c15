/*
 * Gives a test one folder, one X server and one program, and turns points of the simulated screen
 * into X screen points by adding the window place that Start stores. Files the program writes are
 * awaited through the folder watch, while the X screen is photographed over and over. Start has to
 * run before clicks or pixel lookups mean anything, and ending the program also drops it, so a
 * further ending needs a new Start.
 */
#include "RealWindow.h"

#include "support/ProgramFiles.h"

#include "render/Look.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace xwindow {

using testsupport::ReadFile;
using testsupport::WriteFile;


RealWindow::RealWindow()
{
	// mkdtemp replaces the X characters in place, so it needs this writable copy, which afterwards
	// holds the real folder name.
	std::string pattern = (std::filesystem::temp_directory_path() / "bivisor-x-XXXXXX").string();
	if (mkdtemp(pattern.data()) == nullptr)
		throw std::runtime_error("cannot make a temporary folder");
	fFolder = pattern;
	std::filesystem::create_directory(Path("settings"));
	fX = std::make_unique<XServer>(Path("xvfb.log"));
	fWatch = std::make_unique<FolderWatch>(fFolder);
}


RealWindow::~RealWindow()
{
	// The program goes before the display it draws on, and both go before the folder that holds
	// their logs.
	fProgram.reset();
	fX.reset();
	std::error_code ignored;
	std::filesystem::remove_all(fFolder, ignored);
}


json
RealWindow::HeadlessDump(const std::string& script, const std::string& name)
{
	WriteFile(Path("headless.sim"), script);
	// A settings folder of its own keeps this run from changing what the windowed run starts with.
	Child program({BIVISOR_SETUP_BINARY}, {{"SIM_DISPLAY", "headless"},
		{"SIM_SCRIPT", Path("headless.sim")}, {"SIM_SETTINGS", Path("headless-settings")}},
		Path("headless.log"));
	if (program.Wait(60) != 0)
		throw std::runtime_error("the headless run failed: " + ReadFile(Path("headless.log")));
	return json::parse(ReadFile(Path(name)));
}


void
RealWindow::Start(const std::string& script)
{
	WriteFile(Path("window.sim"), script);
	Environment environment = fX->DisplayEnvironment();
	environment.insert(environment.end(), {{"SIM_DISPLAY", "window"},
		{"SIM_SCRIPT", Path("window.sim")}, {"SIM_TRACE", Path("trace.jsonl")},
		{"SIM_SETTINGS", Path("settings")}});
	fProgram = std::make_unique<Child>(std::vector<std::string>{BIVISOR_SETUP_BINARY},
		environment, Path("program.log"));
	std::string window = fX->FindWindow("Bivisor");
	if (window.empty())
		throw std::runtime_error("no window was mapped: " + ReadFile(Path("program.log")));
	fGeometry = fX->WindowGeometry(window);
}


json
RealWindow::WaitForDump(const std::string& name)
{
	// The dump is complete once the script's next step runs, which no file event tells;
	// a dump that does not parse yet is simply asked for again on the next change.
	json dump;
	bool written = fWatch->WaitUntil([&] {
		// With exceptions turned off, half-written text gives a discarded value instead of ending
		// the wait with a throw.
		dump = json::parse(ReadFile(Path(name)), nullptr, false);
		return !dump.is_discarded();
	});
	if (!written)
		throw std::runtime_error("the program wrote no " + name + ": "
			+ ReadFile(Path("program.log")));
	return dump;
}


std::vector<json>
RealWindow::Trace() const
{
	return testsupport::ReadTraceRecords(Path("trace.jsonl"));
}


bool
RealWindow::WaitForTrace(const std::function<bool(const std::vector<json>&)>& done)
{
	// The whole trace is read again for each check, so `done` sees the records from the start, not
	// just new ones.
	return fWatch->WaitUntil([&] { return done(Trace()); });
}


void
RealWindow::Click(BPoint where) const
{
	// floor picks the pixel that holds the point: with the window at x = 100, 20.7 gives 120 and
	// -0.5 gives 99, where a plain cast would give 100.
	fX->Click(fGeometry.x + int(std::floor(where.x)), fGeometry.y + int(std::floor(where.y)));
}


Geometry
RealWindow::CurrentGeometry() const
{
	return fX->WindowGeometry(fX->FindWindow("Bivisor"));
}


uint32_t
RealWindow::At(const Picture& picture, BPoint where) const
{
	return picture.At(fGeometry.x + int(std::floor(where.x)),
		fGeometry.y + int(std::floor(where.y)));
}


bool
RealWindow::WaitForScreen(const std::function<bool(const Picture&)>& done)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
	while (std::chrono::steady_clock::now() < deadline) {
		if (done(Screen()))
			return true;
	}
	return false;
}


int
RealWindow::CloseWindow(BRect content, const std::string& title)
{
	// The close box is computed from `content`, so the caller passes the frame the window has now,
	// not the one it started with.
	Click(Centre(BPrivate::WindowCloseBoxFrame(content, title.c_str())));
	int status = fProgram->Wait(30);
	fProgram.reset();
	return status;
}


int
RealWindow::LoseDisplay()
{
	// The server ends first, and the program's reaction is its exit status; clicks and pictures
	// are impossible from here on.
	fX.reset();
	int status = fProgram->Wait(30);
	fProgram.reset();
	return status;
}


std::string
RealWindow::ProgramLog() const
{
	return ReadFile(Path("program.log"));
}




uint32_t
Rgb(uint8_t red, uint8_t green, uint8_t blue)
{
	return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

}	// namespace xwindow
