// What a host that shows each platform window as a window of its own desktop is given in
// place of a composed screen: the visible windows with their finished frames, and the open
// menu drawn as it looks. Plain data; the server makes it on its thread and hands it over.
#ifndef BIVISOR_PRESENT_HOSTED_SCENE_H
#define BIVISOR_PRESENT_HOSTED_SCENE_H

#include "render/Pixmap.h"

#include <Rect.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BPrivate {

// A frame of a window that changed its size, with what it showed at that size.
struct HostedStep {
	BRect frame;
	std::shared_ptr<const Pixmap> contents;
};

struct HostedWindow {
	int32 token = -1;
	std::string title;
	bool alert = false;
	// An alert's program window, the one it is modal for; -1 for none.
	int32 owner = -1;
	BRect frame;					// content area in screen coordinates
	std::shared_ptr<const Pixmap> contents;	// null until the window first draws
	// The frames the window took since the last scene, oldest first, so that a host shows
	// every step of a resize however late it comes to it; the last one is `frame`.
	std::vector<HostedStep> steps;
};

struct HostedMenu {
	int32 owner = -1;				// the window that opened it
	uint64 generation = 0;			// a new number for every menu opened
	BRect frame;					// screen coordinates
	Pixmap image;					// the menu as drawn, frame-sized
};

struct HostedScene {
	std::vector<HostedWindow> windows;	// back to front
	std::optional<HostedMenu> menu;
};

}	// namespace BPrivate

#endif
