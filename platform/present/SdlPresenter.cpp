#include "SdlPresenter.h"

#include "render/ScreenImage.h"

#include <algorithm>
#include <chrono>

namespace BPrivate {

namespace {

const int32 kIconSize = 32;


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

}	// namespace


std::unique_ptr<SdlPresenter>
SdlPresenter::Open(HostWindowLook look, std::string* error)
{
	// Accelerated window surfaces go through a software OpenGL here, at several times the
	// memory and start-up time of a plain surface. SDL's signal handlers would turn an
	// interrupt into a quit request, which headless does not do.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	// Only an X display puts the window on a desktop: without one SDL would settle for the
	// console's framebuffer or an invisible screen. $SDL_VIDEODRIVER still wins.
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	if (SDL_Init(SDL_INIT_VIDEO) != 0) {
		*error = std::string("no display can be reached: ") + SDL_GetError();
		return nullptr;
	}
	uint32 wakeEvent = SDL_RegisterEvents(1);
	if (wakeEvent == uint32(-1)) {
		*error = std::string("cannot register SDL's wake event: ") + SDL_GetError();
		SDL_Quit();
		return nullptr;
	}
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
	if (fWakePending.exchange(true))
		return;
	SDL_Event event = {};
	event.type = fWakeEvent;
	SDL_PushEvent(&event);
}


void
SdlPresenter::Present(const PresentedScreen& screen)
{
	int32 maxWidth;
	int32 maxHeight;
	HostScreenSize(fWindow, &maxWidth, &maxHeight);
	fShown = ScaleToFit(screen.image, maxWidth, maxHeight);
	fHeads = screen.heads;
	fScale = screen.image.width > 0 ? double(fShown.width) / screen.image.width : 1;
	if (fShown.width <= 0 || fShown.height <= 0)
		return;
	if (fWindow == nullptr)
		_MakeWindow(fShown.width, fShown.height);
	else {
		int width;
		int height;
		SDL_GetWindowSize(fWindow, &width, &height);
		if (width != fShown.width || height != fShown.height)
			SDL_SetWindowSize(fWindow, fShown.width, fShown.height);
	}
	_Show();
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
	if (fWindow == nullptr || fLook.icon.size() != size_t(kIconSize * kIconSize * 4))
		return;
	SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(fLook.icon.data(), kIconSize,
		kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
	if (icon != nullptr) {
		SDL_SetWindowIcon(fWindow, icon);
		SDL_FreeSurface(icon);
	}
}


// Copies the shown screen onto the window's surface; also after the host uncovered the
// window, since the host keeps no copy of it.
void
SdlPresenter::_Show()
{
	if (fWindow == nullptr || fShown.width <= 0)
		return;
	SDL_Surface* target = SDL_GetWindowSurface(fWindow);
	SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(fShown.pixels.data(),
		fShown.width, fShown.height, 32, fShown.width * 4, SDL_PIXELFORMAT_ARGB8888);
	if (target != nullptr && source != nullptr) {
		SDL_BlitSurface(source, nullptr, target, nullptr);
		SDL_UpdateWindowSurface(fWindow);
	}
	if (source != nullptr)
		SDL_FreeSurface(source);
}

}	// namespace BPrivate
