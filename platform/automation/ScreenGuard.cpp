#include "ScreenGuard.h"

#include <cstdio>
#include <sstream>

namespace BPrivate {

namespace {

// The root of the screen that a connection to the display names, or 0.
xcb_window_t
Root(xcb_connection_t* connection, int screenNumber)
{
	xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
	for (int i = 0; screens.rem > 0; i++, xcb_screen_next(&screens)) {
		if (i == screenNumber)
			return screens.data->root;
	}
	return 0;
}


// Runs in the guard process once the program has gone: its connections went with it, so
// the guard makes its own.
void
RestoreLayout(const std::string& display, const std::string& text)
{
	RandrLayout layout;
	std::string error = "the held layout does not read";
	int screenNumber = 0;
	xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(),
		&screenNumber);
	xcb_window_t root = xcb_connection_has_error(connection) == 0
		? Root(connection, screenNumber) : 0;
	if (root == 0)
		error = "cannot connect to the display";
	else if (ParseLayoutText(text, &layout) && ApplyLayout(connection, root, layout, &error) == B_OK)
		error.clear();
	if (!error.empty())
		std::fprintf(stderr, "bivisor-guard: the screen could not be put back: %s\n",
			error.c_str());
	xcb_disconnect(connection);
}

}	// namespace


std::string
LayoutText(const RandrLayout& layout)
{
	std::ostringstream text;
	text << layout.width << ' ' << layout.height << ' ' << layout.crtcs.size();
	for (const RandrCrtc& crtc : layout.crtcs) {
		text << ' ' << crtc.crtc << ' ' << crtc.x << ' ' << crtc.y << ' ' << crtc.mode << ' '
			<< crtc.rotation << ' ' << crtc.outputs.size();
		for (xcb_randr_output_t output : crtc.outputs)
			text << ' ' << output;
	}
	return text.str();
}


bool
ParseLayoutText(const std::string& text, RandrLayout* layout)
{
	std::istringstream in(text);
	RandrLayout result;
	size_t crtcs = 0;
	if (!(in >> result.width >> result.height >> crtcs) || crtcs > 1024)
		return false;
	for (size_t i = 0; i < crtcs; i++) {
		RandrCrtc crtc;
		size_t outputs = 0;
		if (!(in >> crtc.crtc >> crtc.x >> crtc.y >> crtc.mode >> crtc.rotation >> outputs)
			|| outputs > 1024)
			return false;
		crtc.outputs.resize(outputs);
		for (xcb_randr_output_t& output : crtc.outputs) {
			if (!(in >> output))
				return false;
		}
		result.crtcs.push_back(std::move(crtc));
	}
	std::string rest;
	if (in >> rest)
		return false;
	*layout = std::move(result);
	return true;
}


ScreenGuard::~ScreenGuard()
{
	if (fConnection != nullptr)
		xcb_disconnect(fConnection);
}


status_t
ScreenGuard::Start(const std::string& display, std::string* error)
{
	fDisplay = display;
	return fProcess.Start([display](const std::string& text) { RestoreLayout(display, text); },
		error);
}


// The connection is made at the first change, when the card has long reached the display.
void
ScreenGuard::Arm()
{
	std::lock_guard<std::mutex> lock(fLock);
	if (!fProcess.IsRunning())
		return;
	if (fConnection == nullptr) {
		int screenNumber = 0;
		fConnection = xcb_connect(fDisplay.empty() ? nullptr : fDisplay.c_str(), &screenNumber);
		if (xcb_connection_has_error(fConnection) == 0)
			fRoot = Root(fConnection, screenNumber);
	}
	RandrLayout layout;
	std::string error;
	if (fRoot != 0 && CaptureLayout(fConnection, fRoot, &layout, &error) == B_OK)
		fProcess.Arm(LayoutText(layout));
}


void
ScreenGuard::Disarm()
{
	fProcess.Disarm();
}

}	// namespace BPrivate
