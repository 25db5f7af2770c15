// The host window's view of a screen larger than the host: it follows the pointer resting at
// an edge, and the wheel, and never leaves the screen.
#include "present/HostView.h"

#include <gtest/gtest.h>

using namespace BPrivate;

namespace {

// Scrolls until the view stops, at most `limit` steps; the number of steps it moved.
int32
ScrollToTheEnd(HostView* view, int32 limit = 1000)
{
	int32 steps = 0;
	while (steps < limit && view->ScrollStep())
		steps++;
	return steps;
}

}	// namespace


TEST(HostView, ThePointerAtAnEdgeScrollsTheViewUntilThatEndOfTheScreenShows)
{
	// Two heads of 800 x 600 in a window of 640 x 480.
	HostView view;
	view.SetSizes(1608, 600, 640, 480);
	view.PointerAt(320, 240);
	EXPECT_FALSE(view.Scrolling());
	EXPECT_FALSE(view.ScrollStep());

	view.PointerAt(639, 240);
	EXPECT_TRUE(view.Scrolling());
	ASSERT_TRUE(view.ScrollStep());
	EXPECT_EQ(view.Origin(), BPoint(HostView::kScrollStep, 0));
	EXPECT_EQ(view.ScreenPoint(10, 20), BPoint(10 + HostView::kScrollStep, 20));
	ScrollToTheEnd(&view);
	EXPECT_EQ(view.Origin(), BPoint(968, 0));
	EXPECT_FALSE(view.Scrolling()) << "the second head's right edge shows";
	EXPECT_EQ(view.ScreenPoint(639, 240), BPoint(1607, 240));

	// The corner scrolls both ways; a pointer that left the window scrolls nothing.
	view.PointerAt(0, 479);
	EXPECT_GT(ScrollToTheEnd(&view), 0);
	EXPECT_EQ(view.Origin(), BPoint(0, 120));
	view.PointerAt(0, 0);
	view.PointerLeft();
	EXPECT_FALSE(view.Scrolling());
	EXPECT_FALSE(view.ScrollStep());
}


TEST(HostView, TheWheelScrollsWithinTheScreenAndASmallerScreenBringsTheViewBack)
{
	HostView view;
	view.SetSizes(1608, 600, 640, 480);
	EXPECT_TRUE(view.Wheel(0, 1));
	EXPECT_EQ(view.Origin(), BPoint(0, HostView::kWheelStep));
	EXPECT_TRUE(view.Wheel(100, -100));
	EXPECT_EQ(view.Origin(), BPoint(968, 0));
	EXPECT_FALSE(view.Wheel(1, 0));

	// A screen that fits the window: the view shows all of it from its top-left.
	view.SetSizes(640, 480, 640, 480);
	EXPECT_EQ(view.Origin(), BPoint(0, 0));
	view.PointerAt(639, 479);
	EXPECT_FALSE(view.Scrolling());
	EXPECT_FALSE(view.Wheel(3, 3));
}
