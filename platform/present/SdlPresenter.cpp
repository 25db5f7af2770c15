#include "SdlPresenter.h"

#include "support/DisplayProbe.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <unistd.h>

namespace BPrivate {

namespace {

// The usable area of the host screen that holds the window (the first before there is
// one): the screen without its panels. False when the host does not say.
bool
HostScreenArea(SDL_Window* window, SDL_Rect* area)
{
	int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
	SDL_DisplayMode mode;
	if (SDL_GetDisplayUsableBounds(display, area) == 0 && area->w > 0 && area->h > 0)
		return true;
	if (SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
		return false;
	*area = SDL_Rect{0, 0, mode.w, mode.h};
	return true;
}


// The window manager's frame around the window; none before it is known.
SDL_Rect
Borders(SDL_Window* window)
{
	int top = 0;
	int left = 0;
	int bottom = 0;
	int right = 0;
	if (window == nullptr || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
		return SDL_Rect{0, 0, 0, 0};
	return SDL_Rect{left, top, left + right, top + bottom};
}


SDL_Rect
SdlRect(BRect rect)
{
	return SDL_Rect{int(rect.left), int(rect.top), int(rect.IntegerWidth()) + 1,
		int(rect.IntegerHeight()) + 1};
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
	// A settings window is no reason to keep the host's screen from blanking, which SDL
	// would otherwise hold off, through the X server and the session bus, as it starts.
	SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
	// Only an X display puts the window on a desktop: without one SDL would settle for the
	// console's framebuffer or an invisible screen. $SDL_VIDEODRIVER still wins.
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	const char* driver = SDL_getenv("SDL_VIDEODRIVER");
	const char* display = SDL_getenv("DISPLAY");
	int probe = -1;
	if ((driver == nullptr || strcmp(driver, "x11") == 0)
		&& ProbeDisplay(display, kDisplayAnswerTimeout, error, &probe) != B_OK)
		return nullptr;
	int initialised = SDL_Init(SDL_INIT_VIDEO);
	if (probe >= 0)
		close(probe);
	if (initialised != 0) {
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
	if (fBusyCursor != nullptr)
		SDL_FreeCursor(fBusyCursor);
	SDL_Quit();
}


// Everything already queued is handled at once, so that one wake handles a burst of input.
// While the view scrolls, its next step is a deadline of its own.
void
SdlPresenter::Wait(const std::function<void(const InputEvent&)>& input,
	const std::function<void()>& closeRequested, PresentDeadline deadline)
{
	SDL_Event event;
	if (!_NextEvent(&event, std::min(deadline, fNextScroll))) {
		_Scroll(input);
		return;
	}
	do
		_Handle(event, input, closeRequested);
	while (SDL_PollEvent(&event) == 1);
	_Scroll(input);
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


// A step is due once its time has come; the first comes one interval after the pointer
// reached the edge, and none while it is away from every edge the view can scroll towards.
void
SdlPresenter::_Scroll(const std::function<void(const InputEvent&)>& input)
{
	if (!fView.Scrolling()) {
		fNextScroll = kNoDeadline;
		return;
	}
	auto now = std::chrono::steady_clock::now();
	if (fNextScroll == kNoDeadline) {
		fNextScroll = now + HostView::kScrollInterval;
		return;
	}
	if (now < fNextScroll)
		return;
	fNextScroll = now + HostView::kScrollInterval;
	if (fView.ScrollStep())
		_ViewMoved(input);
}


// The window has to show the screen from the new origin, which the server presents again;
// the pointer now rests over another desktop point.
void
SdlPresenter::_ViewMoved(const std::function<void(const InputEvent&)>& input)
{
	fScreenLost = true;
	int x = 0;
	int y = 0;
	SDL_GetMouseState(&x, &y);
	InputEvent moved;
	moved.kind = InputEvent::kMouseMoved;
	moved.where = _DesktopPoint(float(x), float(y));
	moved.buttons = fButtons;
	input(moved);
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
	// A wake that did not get into the queue must not stay pending, or it would swallow
	// every later one.
	if (SDL_PushEvent(&event) <= 0)
		fWakePending.store(false);
}


void
SdlPresenter::ShowBusy(const std::vector<BusyWindow>& windows)
{
	fBusy = windows;
	_ShowPointer();
}


void
SdlPresenter::_ShowPointer()
{
	bool busy = std::any_of(fBusy.begin(), fBusy.end(),
		[this](const BusyWindow& window) { return window.frame.Contains(fPointer); });
	if (busy && fBusyCursor == nullptr)
		fBusyCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
	SDL_Cursor* cursor = busy && fBusyCursor != nullptr ? fBusyCursor : SDL_GetDefaultCursor();
	if (SDL_GetCursor() != cursor)
		SDL_SetCursor(cursor);
}


// The window is sized to the screen, as far as the host screen has room, and shows the view
// of it; true when that is the whole screen.
bool
SdlPresenter::_Fit(int32 screenWidth, int32 screenHeight)
{
	int32 width = screenWidth;
	int32 height = screenHeight;
	SDL_Rect area;
	if (HostScreenArea(fWindow, &area)) {
		SDL_Rect borders = Borders(fWindow);
		width = std::min(width, int32(std::max(area.w - borders.w, 1)));
		height = std::min(height, int32(std::max(area.h - borders.h, 1)));
	}
	fView.SetSizes(screenWidth, screenHeight, width, height);
	if (_SizeWindow(width, height)) {
		fSized = true;
		fCanvasGeneration++;
	}
	return fWindow != nullptr && width == screenWidth && height == screenHeight;
}


// The surface is lent only when its pixels have the layout of a pixmap's.
std::optional<ScreenCanvas>
SdlPresenter::Canvas(int32 width, int32 height)
{
	if (!_Fit(width, height))
		return std::nullopt;
	SDL_Surface* surface = SDL_GetWindowSurface(fWindow);
	if (surface == nullptr || surface->format->format != SDL_PIXELFORMAT_RGB888
		|| surface->w != width || surface->h != height || surface->pitch != width * 4
		|| SDL_MUSTLOCK(surface))
		return std::nullopt;
	if (surface != fLent)
		fCanvasGeneration++;
	fLent = surface;
	return ScreenCanvas{PixelRows{static_cast<uint32*>(surface->pixels), width, height},
		fCanvasGeneration};
}


// Only the parts that changed are copied when the window shows the same screen from the
// same place as before; a screen composed in the window's surface is only shown.
void
SdlPresenter::Present(const PresentedScreen& screen)
{
	fHeads = screen.heads;
	fScreenLost = false;
	if (!screen.inCanvas) {
		const Pixmap& image = screen.image;
		if (image.width <= 0 || image.height <= 0)
			return;
		_Fit(image.width, image.height);
	}
	if (fWindow == nullptr)
		return;
	bool whole = fSized || !fShown || fView.Origin() != fShownOrigin || screen.changed.empty();
	if (!screen.inCanvas) {
		_Copy(screen.image, whole ? std::vector<BRect>{} : screen.changed);
	} else if (!whole) {
		std::vector<SDL_Rect> parts;
		for (BRect part : screen.changed)
			parts.push_back(SdlRect(part));
		SDL_UpdateWindowSurfaceRects(fWindow, parts.data(), int(parts.size()));
	}
	if (!fShown)
		SDL_ShowWindow(fWindow);
	if (whole)
		SDL_UpdateWindowSurface(fWindow);
	fShown = true;
	fSized = false;
	fShownOrigin = fView.Origin();
}


// Copies the parts of the screen (all of the view for none) onto the window's surface, and
// for parts updates the host window there.
void
SdlPresenter::_Copy(const Pixmap& image, const std::vector<BRect>& parts)
{
	SDL_Surface* target = SDL_GetWindowSurface(fWindow);
	// SDL only reads from the source surface, so the const pixels are safe to hand it.
	SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
		const_cast<uint32*>(image.pixels.data()), image.width, image.height, 32,
		image.width * 4, SDL_PIXELFORMAT_ARGB8888);
	if (target != nullptr && source != nullptr) {
		// The screen is opaque: a plain copy, without SDL's default blending by alpha.
		SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
		BPoint origin = fView.Origin();
		BRect view(origin.x, origin.y, origin.x + target->w - 1, origin.y + target->h - 1);
		std::vector<SDL_Rect> updated;
		for (BRect part : parts.empty() ? std::vector<BRect>{view} : parts) {
			part = part & view;
			if (!part.IsValid())
				continue;
			SDL_Rect from = SdlRect(part);
			SDL_Rect to = SdlRect(part.OffsetByCopy(-origin.x, -origin.y));
			SDL_BlitSurface(source, &from, target, &to);
			updated.push_back(to);
		}
		if (!parts.empty() && !updated.empty())
			SDL_UpdateWindowSurfaceRects(fWindow, updated.data(), int(updated.size()));
	}
	if (source != nullptr)
		SDL_FreeSurface(source);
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


// Made hidden, so that the first frame can be drawn before the window is mapped.
void
SdlPresenter::_MakeWindow(int32 width, int32 height)
{
	fWindow = SDL_CreateWindow(fLook.title.c_str(), SDL_WINDOWPOS_CENTERED,
		SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
	if (fWindow == nullptr || fLook.icon.size() != size_t(kHostIconSize * kHostIconSize * 4))
		return;
	SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(fLook.icon.data(), kHostIconSize,
		kHostIconSize, 32, kHostIconSize * 4, SDL_PIXELFORMAT_RGBA32);
	if (icon != nullptr) {
		SDL_SetWindowIcon(fWindow, icon);
		SDL_FreeSurface(icon);
	}
}


// Whether the window was made or took a new size, which gives it a new surface.
bool
SdlPresenter::_SizeWindow(int32 width, int32 height)
{
	if (fWindow == nullptr) {
		_MakeWindow(width, height);
		return fWindow != nullptr;
	}
	int currentWidth;
	int currentHeight;
	SDL_GetWindowSize(fWindow, &currentWidth, &currentHeight);
	if (currentWidth == width && currentHeight == height)
		return false;
	SDL_SetWindowSize(fWindow, width, height);
	_KeepOnHostScreen();
	return true;
}


// A window that grew past the host screen's usable area is moved back inside it, frame and
// all, as far as it fits.
void
SdlPresenter::_KeepOnHostScreen()
{
	SDL_Rect area;
	if (!HostScreenArea(fWindow, &area))
		return;
	SDL_Rect borders = Borders(fWindow);
	int x;
	int y;
	int width;
	int height;
	SDL_GetWindowPosition(fWindow, &x, &y);
	SDL_GetWindowSize(fWindow, &width, &height);
	int left = area.x + borders.x;
	int top = area.y + borders.y;
	int keptX = std::max(std::min(x, area.x + area.w - (borders.w - borders.x) - width), left);
	int keptY = std::max(std::min(y, area.y + area.h - (borders.h - borders.y) - height), top);
	if (keptX != x || keptY != y)
		SDL_SetWindowPosition(fWindow, keptX, keptY);
}


// The host keeps no copy of the window, but the window's surface still holds what was last
// shown, unless the host changed the window's size and so made the surface anew: then the
// screen has to be presented again.
void
SdlPresenter::_Refresh()
{
	if (fWindow != nullptr && fShown && SDL_UpdateWindowSurface(fWindow) != 0) {
		fScreenLost = true;
		fCanvasGeneration++;
	}
}

}	// namespace BPrivate
