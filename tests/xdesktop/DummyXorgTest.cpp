// The real card and the desktop display together on Xorg's dummy driver with a 16-bit
// screen: without SIM_DISPLAY the windows go to the card's own X screen, the program's window
// is at its place, and it shows the platform's pixels reduced to the screen's 5-6-5 layout.
#include "XClient.h"

#include "support/FolderWatch.h"
#include "support/ProgramFiles.h"
#include "support/XorgServer.h"
#include "xwindow/Layout.h"
#include "xwindow/Process.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace xdesktop {

namespace {

using testsupport::Quote;
using testsupport::ReadFile;
using testsupport::WriteFile;
using xwindow::json;

// An 8-bit-a-channel pixel as a 5-6-5 screen keeps it.
uint32
Rgb565(uint32 pixel)
{
	return (pixel >> 19 & 0x1f) << 11 | (pixel >> 10 & 0x3f) << 5 | (pixel >> 3 & 0x1f);
}

}	// namespace


TEST(DummyXorg, RealCardPutsTheWindowsOnItsSixteenBitScreenInThatScreensPixels)
{
	std::string why;
	std::unique_ptr<testsupport::XorgServer> server = testsupport::XorgServer::Start(16, &why);
	if (!server) {
		if (testsupport::XorgRequired())
			FAIL() << why;
		GTEST_SKIP() << why;
	}
	if (!xwindow::OnPath("xdotool") || !xwindow::OnPath("xrandr"))
		GTEST_SKIP() << "the test needs xdotool and xrandr";
	const std::string folder = server->Folder();
	xwindow::Environment display = {{"DISPLAY", server->Display()}};
	// A CRTC must have shown the second output once for the card to count it.
	for (std::vector<std::string> arguments : std::vector<std::vector<std::string>>{
			{"--addmode", "DUMMY1", "1024x768"},
			{"--output", "DUMMY0", "--mode", "1024x768", "--output", "DUMMY1", "--mode",
				"1024x768", "--right-of", "DUMMY0"},
			{"--output", "DUMMY1", "--off"}}) {
		arguments.insert(arguments.begin(), "xrandr");
		ASSERT_EQ(xwindow::RunTool(arguments, display).status, 0);
	}
	XClient x(server->Display());
	// The dump comes last, so the screenshot is whole once the dump is.
	WriteFile(folder + "/start.sim", "wait\nscreenshot " + Quote(folder + "/start.png")
		+ "\ndump " + Quote(folder + "/start.json") + "\n");
	std::filesystem::create_directory(folder + "/settings");
	testsupport::FolderWatch watch(folder);
	xwindow::Child program({BIVISOR_SETUP_BINARY}, {{"DISPLAY", server->Display()},
		{"SIM_CARD", "randr"}, {"SIM_SCRIPT", folder + "/start.sim"},
		{"SIM_SETTINGS", folder + "/settings"}}, folder + "/program.log");
	ASSERT_TRUE(watch.WaitUntil([&] {
		return !json::parse(ReadFile(folder + "/start.json"), nullptr, false).is_discarded();
	})) << ReadFile(folder + "/program.log");
	json window = xwindow::WindowNamed(json::parse(ReadFile(folder + "/start.json")),
		"Bivisor Setup");
	BRect content = xwindow::ContentFrame(window);
	xwindow::ToolResult found = xwindow::RunTool({"xdotool", "search", "--sync",
		"--onlyvisible", "--name", "^Bivisor Setup$"}, display);
	ASSERT_EQ(found.status, 0) << "no window on the card's screen";
	xcb_window_t id = xcb_window_t(std::stoul(found.output));
	EXPECT_EQ(x.ContentFrame(id), content);

	// The screenshot is the platform's own pixels of the window, at 32 bits.
	cairo_surface_t* shot = cairo_image_surface_create_from_png((folder + "/start.png").c_str());
	ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
	const uint8* data = cairo_image_surface_get_data(shot);
	int stride = cairo_image_surface_get_stride(shot);
	BPoint points[] = {
		xwindow::Centre(xwindow::VisibleViewFrame(window, "test button")),
		BPoint(content.left + 20, content.top + 60),			// the picture
		BPoint(content.right - 3, content.bottom - 3),			// the panel
	};
	for (BPoint point : points) {
		SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
		int column = int(point.x - content.left);
		int row = int(point.y - content.top);
		uint32 platform = *reinterpret_cast<const uint32*>(data + row * stride + column * 4);
		EXPECT_EQ(x.PixelAt(int(point.x), int(point.y)), Rgb565(platform));
	}
	cairo_surface_destroy(shot);

	x.RequestClose(id);
	EXPECT_EQ(program.Wait(30), 0);
}

}	// namespace xdesktop
