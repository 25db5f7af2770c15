#include "SdlPresenter.h"

#include "DisplayProbe.h"
#include "render/ScreenImage.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace BPrivate {

namespace {

// The largest window the host screen has room for: its usable area, without panels.
void
HostScreenSize(SDL_Window* window, int32* width, int32* height)
{
	int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
	SDL_Rect usable;
	SDL_DisplayMode mode;
	if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
		*width = usable.w;
		*height = usable.h;
	} else if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
		*width = mode.w;
		*height = mode.h;
	} else
		*width = *height = 0;
}


// A bound of 0 or less, from a host that did not say its size, leaves that side unbounded.
bool
Fits(const Pixmap& image, int32 maxWidth, int32 maxHeight)
{
	return (maxWidth <= 0 || image.width <= maxWidth)
		&& (maxHeight <= 0 || image.height <= maxHeight);
}

}	// namespace


std::unique_ptr<SdlPresenter>
SdlPresenter::Open(HostWindowLook look, HostLostHook lost, std::string* error)
{
	// Accelerated window surfaces go through a software OpenGL here, at several times the
	// memory and start-up time of a plain surface. SDL's signal handlers would turn an
	// interrupt into a quit request, which headless does not do.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	// Only an X display puts the window on a desktop: without one SDL would settle for the
	// console's framebuffer or an invisible screen. $SDL_VIDEODRIVER still wins.
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	const char* driver = SDL_getenv("SDL_VIDEODRIVER");
	const char* display = SDL_getenv("DISPLAY");
	if ((driver == nullptr || strcmp(driver, "x11") == 0)
		&& ProbeDisplay(display, kDisplayAnswerTimeout, error) != B_OK)
		return nullptr;
	if (SDL_Init(SDL_INIT_VIDEO) != 0) {
		*error = std::string("the display \"") + (display != nullptr ? display : "")
			+ "\" cannot be used: " + SDL_GetError();
		return nullptr;
	}
	uint32 wakeEvent = SDL_RegisterEvents(1);
	if (wakeEvent == uint32(-1)) {
		*error = std::string("cannot register SDL's wake event: ") + SDL_GetError();
		SDL_Quit();
		return nullptr;
	}
	WatchHostDisplay(std::move(lost));
	return std::unique_ptr<SdlPresenter>(new SdlPresenter(std::move(look), wakeEvent));
}


SdlPresenter::SdlPresenter(HostWindowLook look, uint32 wakeEvent)
	:
	fLook(std::move(look)),
	fWakeEvent(wakeEvent)
{
}


SdlPresenter::~SdlPresenter()
{
	if (fWindow != nullptr)
		SDL_DestroyWindow(fWindow);
	SDL_Quit();
}


// Everything already queued is handled at once, so that one wake handles a burst of input.
void
SdlPresenter::Wait(const std::function<void(const InputEvent&)>& input,
	const std::function<void()>& closeRequested, PresentDeadline deadline)
{
	SDL_Event event;
	if (!_NextEvent(&event, deadline))
		return;
	do
		_Handle(event, input, closeRequested);
	while (SDL_PollEvent(&event) == 1);
}


bool
SdlPresenter::_NextEvent(SDL_Event* event, PresentDeadline deadline)
{
	if (deadline == kNoDeadline)
		return SDL_WaitEvent(event) == 1;
	auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline
		- std::chrono::steady_clock::now());
	int timeout = int(std::clamp<int64>(left.count(), 0, 0x7fffffff));
	return SDL_WaitEventTimeout(event, timeout) == 1;
}


// Wakes that come while one is still queued are folded into it: the server looks at all
// that changed once it wakes.
void
SdlPresenter::Wake()
{
	if (HostDisplayLost() || fWakePending.exchange(true))
		return;
	SDL_Event event = {};
	event.type = fWakeEvent;
	SDL_PushEvent(&event);
}


// A screen that fits the host is copied straight onto the window's surface, so that no
// second copy of it is kept: the surface keeps the pixels for as long as it lives.
void
SdlPresenter::Present(const PresentedScreen& screen)
{
	int32 maxWidth;
	int32 maxHeight;
	HostScreenSize(fWindow, &maxWidth, &maxHeight);
	fHeads = screen.heads;
	fScreenLost = false;
	const Pixmap& image = screen.image;
	if (Fits(image, maxWidth, maxHeight))
		_Show(image);
	else
		_Show(ScaleToFit(image, maxWidth, maxHeight));
	fScale = image.width > 0 && fShownWidth > 0 ? double(fShownWidth) / image.width : 1;
}


bool
SdlPresenter::ScreenLost()
{
	return fScreenLost;
}


uint32
SdlPresenter::WindowId() const
{
	return fWindow != nullptr ? SDL_GetWindowID(fWindow) : 0;
}


void
SdlPresenter::_MakeWindow(int32 width, int32 height)
{
	fWindow = SDL_CreateWindow(fLook.title.c_str(), SDL_WINDOWPOS_CENTERED,
		SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
	if (fWindow == nullptr || fLook.icon.size() != size_t(kHostIconSize * kHostIconSize * 4))
		return;
	SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(fLook.icon.data(), kHostIconSize,
		kHostIconSize, 32, kHostIconSize * 4, SDL_PIXELFORMAT_RGBA32);
	if (icon != nullptr) {
		SDL_SetWindowIcon(fWindow, icon);
		SDL_FreeSurface(icon);
	}
}


void
SdlPresenter::_Show(const Pixmap& shown)
{
	fShownWidth = shown.width;
	if (shown.width <= 0 || shown.height <= 0)
		return;
	_SizeWindow(shown.width, shown.height);
	SDL_Surface* target = SDL_GetWindowSurface(fWindow);
	// SDL only reads from the source surface, so the const pixels are safe to hand it.
	SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
		const_cast<uint32*>(shown.pixels.data()), shown.width, shown.height, 32,
		shown.width * 4, SDL_PIXELFORMAT_ARGB8888);
	if (target != nullptr && source != nullptr) {
		// The screen is opaque: a plain copy, without SDL's default blending by alpha.
		SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
		SDL_BlitSurface(source, nullptr, target, nullptr);
		SDL_UpdateWindowSurface(fWindow);
	}
	if (source != nullptr)
		SDL_FreeSurface(source);
}


void
SdlPresenter::_SizeWindow(int32 width, int32 height)
{
	if (fWindow == nullptr) {
		_MakeWindow(width, height);
		return;
	}
	int currentWidth;
	int currentHeight;
	SDL_GetWindowSize(fWindow, &currentWidth, &currentHeight);
	if (currentWidth != width || currentHeight != height)
		SDL_SetWindowSize(fWindow, width, height);
}


// The host keeps no copy of the window, but the window's surface still holds what was last
// shown, unless the host changed the window's size and so made the surface anew: then the
// screen has to be presented again.
void
SdlPresenter::_Refresh()
{
	if (fWindow != nullptr && fShownWidth > 0 && SDL_UpdateWindowSurface(fWindow) != 0)
		fScreenLost = true;
}

}	// namespace BPrivate
