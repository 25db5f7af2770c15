/*
 * Keeps the windows in front-to-back order, together with the token of the active one. Add enters
 * a window as hidden, and Update takes over each state published for it and reports what changed.
 * Searches run from the front, so the first match is the topmost. Reordering and removal move the
 * entries, so a token identifies a window for good, a pointer from Find only until the next such
 * change.
 */
#include "WindowStack.h"

#include "Decoration.h"
#include "HeadPlacement.h"
#include "render/Look.h"

#include <algorithm>

namespace BPrivate {

namespace {

// What composition draws of a window: a hidden window is not drawn at all.
bool
LooksDifferent(const WindowState& before, const WindowState& after)
{
	if (!before.visible && !after.visible)
		return false;
	return before.visible != after.visible || before.frame != after.frame
		|| before.title != after.title || before.kind != after.kind
		|| before.contents != after.contents;
}


// Adds where the contents changed to where they changed before; a long list becomes the
// rect around it, which may draw more than needed but never less.
void
AddChange(std::vector<BRect>* changes, const std::vector<BRect>& change)
{
	// With 16 rects held, one more makes 17 and all become a single rect.
	const size_t kMostRects = 16;
	changes->insert(changes->end(), change.begin(), change.end());
	if (changes->size() <= kMostRects)
		return;
	BRect around = changes->front();
	for (BRect rect : *changes)
		around = around | rect;
	*changes = {around};
}

}	// namespace


void
WindowStack::ContentsPresented()
{
	// Changes gather over any number of Updates until this call.
	for (StackedWindow& window : fWindows)
		window.unpresentedChange.clear();
}


int32
WindowStack::Add(WindowClient* client, const WindowState& state)
{
	StackedWindow window;
	window.token = fNextToken++;
	window.client = client;
	window.state = state;
	// Hidden whatever the state says, so that the first visible Update counts as shown and brings
	// the window to the front.
	window.state.visible = false;
	fWindows.push_back(window);
	return window.token;
}


WindowStack::Change
WindowStack::Update(int32 token, const WindowState& state)
{
	Change change;
	StackedWindow* window = Find(token);
	if (window == nullptr)
		return change;
	WindowState published = state;
	// After KeepReachable moved a window, its client may still publish the old position. Placed at
	// (20, 30), a window published at (900, 30) stays at (20, 30) with its new size, until the
	// client publishes (20, 30) itself; later moves are then followed.
	if (window->placedAt && published.frame.LeftTop() == *window->placedAt)
		window->placedAt.reset();
	else if (window->placedAt)
		published.frame.OffsetTo(window->placedAt->x, window->placedAt->y);
	// These comparisons need the previous state, so they come before it is overwritten.
	change.shown = state.visible && !window->state.visible;
	change.appeared = state.visible && !window->everShown;
	change.frameChanged = window->everShown && published.frame != window->state.frame;
	change.looksDifferent = LooksDifferent(window->state, published);
	window->everShown = window->everShown || state.visible;
	// Without a list of changes the whole content counts as changed: a frame of (100, 50, 299,
	// 149) gives (0, 0, 199, 99).
	if (published.contents != window->state.contents) {
		AddChange(&window->unpresentedChange, !published.contentsChanged.empty()
			? published.contentsChanged
			: std::vector<BRect>{BRect(0, 0, published.frame.Width(), published.frame.Height())});
	}
	bool hidden = !state.visible && window->state.visible;
	window->state = published;
	// Activate refuses hidden windows, so the new state must be in place first. BringToFront moves
	// entries, so `window` may no longer be this one afterwards.
	if (change.shown) {
		BringToFront(token);
		Activate(token);
	} else if (hidden && token == fActive)
		_ActivateFrontmost();
	return change;
}


void
WindowStack::Remove(int32 token)
{
	fWindows.erase(std::remove_if(fWindows.begin(), fWindows.end(),
		[token](const StackedWindow& window) { return window.token == token; }),
		fWindows.end());
	// The window is already gone, so it cannot be chosen again.
	if (token == fActive)
		_ActivateFrontmost();
}


void
WindowStack::BringToFront(int32 token)
{
	auto found = std::find_if(fWindows.begin(), fWindows.end(),
		[token](const StackedWindow& window) { return window.token == token; });
	// The others keep their order: A B C becomes C A B when C is raised.
	if (found != fWindows.end())
		std::rotate(fWindows.begin(), found, found + 1);
}


void
WindowStack::Activate(int32 token)
{
	StackedWindow* window = Find(token);
	if (window != nullptr && window->state.visible)
		fActive = token;
}


std::vector<int32>
WindowStack::KeepReachable(const display_mode& mode)
{
	std::vector<int32> moved;
	for (StackedWindow& window : fWindows) {
		if (!window.state.visible)
			continue;
		DecorationLook look;
		look.hasTab = HasTab(window.state);
		BRect& frame = window.state.frame;
		BPoint place = ReachableLeftTop(mode, frame, WindowOuterFrame(frame, look));
		if (place == frame.LeftTop())
			continue;
		frame.OffsetTo(place.x, place.y);
		// Remembered so that Update can hold this place against older positions.
		window.placedAt = place;
		moved.push_back(window.token);
	}
	return moved;
}


StackedWindow*
WindowStack::Find(int32 token)
{
	for (StackedWindow& window : fWindows) {
		if (window.token == token)
			return &window;
	}
	return nullptr;
}


StackedWindow*
WindowStack::Active()
{
	return Find(fActive);
}


StackedWindow*
WindowStack::FrontmostAlert()
{
	for (StackedWindow& window : fWindows) {
		if (window.state.visible && window.state.kind == "alert")
			return &window;
	}
	return nullptr;
}


StackedWindow*
WindowStack::WindowAt(BPoint where)
{
	for (StackedWindow& window : fWindows) {
		if (window.state.visible && HitTest(window.state, where) != kHitNothing)
			return &window;
	}
	return nullptr;
}


void
WindowStack::_ActivateFrontmost()
{
	// Stays -1 when no window is visible.
	fActive = -1;
	for (const StackedWindow& window : fWindows) {
		if (window.state.visible) {
			fActive = window.token;
			return;
		}
	}
}

}	// namespace BPrivate
