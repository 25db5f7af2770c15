/*
 * Checks how views follow a resized parent, keep their order among siblings and show up in the
 * state a window publishes. The first two tests need no window: they build a tree under a parent
 * on the stack and read the frames straight back. The other two use a fixture that installs the
 * fake platform and then starts an application on it. One of them shows a window and reads its
 * views from the fake server, the other resizes a window and asks the views themselves.
 */
#include "FakePlatform.h"

#include <Application.h>
#include <Bitmap.h>
#include <Box.h>
#include <Button.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

namespace {

using BPrivate::FakePlatform;
using BPrivate::InstallFakePlatform;

struct FollowCase {
	const char* name;
	uint32 mode;
	BRect expected;
};


// The parent grows by 20 x 10; the child starts at 10, 10 - 29, 19.
TEST(ViewTest, ChildEdgesFollowTheirRulesWhenTheParentIsResized)
{
	// A centred child moves by half the growth: 20 / 2 takes the left edge from 10 to 20, and 10 /
	// 2 takes the top from 10 to 15. Following both sides keeps both gaps, so the right edge goes
	// from 29 to 49 while the left stays at 10.
	const FollowCase cases[] = {
		{"none", B_FOLLOW_NONE, BRect(10, 10, 29, 19)},
		{"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 10, 29, 19)},
		{"right", B_FOLLOW_RIGHT | B_FOLLOW_TOP, BRect(30, 10, 49, 19)},
		{"left right", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 10, 49, 19)},
		{"h centre", B_FOLLOW_H_CENTER | B_FOLLOW_TOP, BRect(20, 10, 39, 19)},
		{"bottom", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, BRect(10, 20, 29, 29)},
		{"top bottom", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, BRect(10, 10, 29, 29)},
		{"v centre", B_FOLLOW_LEFT | B_FOLLOW_V_CENTER, BRect(10, 15, 29, 24)},
		{"all", B_FOLLOW_ALL, BRect(10, 10, 49, 29)},
	};
	for (const FollowCase& test : cases) {
		BView parent(BRect(0, 0, 99, 49), "parent", B_FOLLOW_NONE, 0);
		BView* child = new BView(BRect(10, 10, 29, 19), "child", test.mode, 0);
		BView* grandchild = new BView(BRect(0, 0, 4, 4), "grandchild", B_FOLLOW_RIGHT, 0);
		child->AddChild(grandchild);
		parent.AddChild(child);
		parent.ResizeBy(20, 10);
		EXPECT_EQ(child->Frame(), test.expected) << test.name;
		// The child was 19 wide by BRect's right minus left, so this is how much it widened: 20
		// for "left right", 0 where it merely moved. The grandchild follows the child's right edge
		// and must shift by just that much, which shows that a resize is passed down the tree and
		// a move is not taken for one.
		float grown = test.expected.Width() - 19;
		EXPECT_EQ(grandchild->Frame(), BRect(grown, 0, 4 + grown, 4)) << test.name;
	}
}


TEST(ViewTest, ChildrenKeepTheirOrderAndAViewHasOneParentAtATime)
{
	BView parent(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE, 0);
	BView* a = new BView(BRect(0, 0, 9, 9), "a", B_FOLLOW_NONE, 0);
	BView* b = new BView(BRect(0, 0, 9, 9), "b", B_FOLLOW_NONE, 0);
	BView* c = new BView(BRect(0, 0, 9, 9), "c", B_FOLLOW_NONE, 0);
	BView* d = new BView(BRect(0, 0, 9, 9), "d", B_FOLLOW_NONE, 0);
	for (BView* view : {a, b, c})
		parent.AddChild(view);
	EXPECT_TRUE(b->RemoveSelf());
	EXPECT_EQ(b->Parent(), nullptr);
	EXPECT_FALSE(b->RemoveSelf());
	parent.AddChild(b);
	// Adding b again put it last, giving a, c, b; inserting d before a makes that d, a, c, b.
	parent.AddChild(d, a);
	c->AddChild(a);		// refused: a already has a parent

	std::string order;
	for (int32 index = 0; index < parent.CountChildren(); index++)
		order += parent.ChildAt(index)->Name();
	EXPECT_EQ(order, "dacb");
	EXPECT_EQ(c->CountChildren(), 0);
	EXPECT_EQ(parent.FindView("b"), b);
}


class WindowViewTest : public testing::Test {
protected:
	// Declared before fApplication so that the fake is in place when the application's constructor
	// runs.
	FakePlatform& fPlatform = InstallFakePlatform();
	BApplication fApplication{"application/x-vnd.Test-Kit"};
};


TEST_F(WindowViewTest, PublishedTreeHasClassesFramesAndClippedVisibleParts)
{
	BWindow* window = new BWindow(BRect(200, 200, 654, 340), "tree", B_TITLED_WINDOW, 0);
	BBox* box = new BBox(BRect(138, 20, 455, 100), "config view");
	window->AddChild(box);
	BButton* button = new BButton(BRect(300, 3, 330, 8), "test button", "test",
		new BMessage('TEST'));
	box->AddChild(button);
	BBitmap picture(BRect(0, 0, 3, 3), B_RGB32);
	picture.SetSourceName("combined6.jpg");
	BView* hidden = new BView(BRect(0, 0, 9, 9), "hidden", B_FOLLOW_NONE, 0);
	hidden->SetViewBitmap(&picture);
	hidden->Hide();
	window->AddChild(hidden);
	window->Show();

	BPrivate::WindowState state
		= fPlatform.fServer.StateOf(fPlatform.fServer.NewestOfKind("window"));
	ASSERT_EQ(state.views.size(), 2u);
	const BPrivate::ViewState& boxState = state.views[0];
	EXPECT_EQ(boxState.className, "BBox");
	// Frames add up through the parents: 200 + 138 = 338 on the left and 200 + 455 = 655 on the
	// right. The window ends at 654, so the visible part loses one column.
	EXPECT_EQ(boxState.screenFrame, BRect(338, 220, 655, 300));
	EXPECT_EQ(boxState.visibleScreenFrame, BRect(338, 220, 654, 300));
	ASSERT_EQ(boxState.children.size(), 1u);
	const BPrivate::ViewState& buttonState = boxState.children[0];
	EXPECT_EQ(buttonState.className, "BButton");
	EXPECT_EQ(buttonState.frame, BRect(300, 3, 330, 8));
	// The button's left is 338 + 300 = 638 and its right would be 338 + 330 = 668, cut to the
	// window's 654.
	EXPECT_EQ(buttonState.visibleScreenFrame, BRect(638, 223, 654, 228));
	EXPECT_TRUE(buttonState.isControl);
	EXPECT_EQ(buttonState.label, "test");
	// A hidden view stays in the published tree with its bitmap's name, but its visible frame is
	// an invalid rectangle.
	const BPrivate::ViewState& hiddenState = state.views[1];
	EXPECT_TRUE(hiddenState.hidden);
	EXPECT_FALSE(hiddenState.visibleScreenFrame.IsValid());
	EXPECT_EQ(hiddenState.bitmap, "combined6.jpg");

	window->Lock();
	window->Quit();
}


TEST_F(WindowViewTest, WindowResizeMovesTopLevelViewsByTheirRules)
{
	BWindow* window = new BWindow(BRect(0, 0, 454, 140), "grow", B_TITLED_WINDOW, 0);
	BView* stays = new BView(BRect(0, 20, 139, 145), "stays", B_FOLLOW_LEFT | B_FOLLOW_TOP, 0);
	BView* spans = new BView(BRect(0, 0, 454, 19), "spans", B_FOLLOW_LEFT_RIGHT, 0);
	window->AddChild(stays);
	window->AddChild(spans);
	// Single steps show that rounding or lost updates do not build up: 454 + 138 = 592, and the
	// same number of steps back must restore the first frame exactly.
	for (int32 step = 0; step < 138; step++)
		window->ResizeBy(1, 0);
	EXPECT_EQ(stays->Frame(), BRect(0, 20, 139, 145));
	EXPECT_EQ(spans->Frame(), BRect(0, 0, 592, 19));
	for (int32 step = 0; step < 138; step++)
		window->ResizeBy(-1, 0);
	EXPECT_EQ(window->Frame(), BRect(0, 0, 454, 140));
	EXPECT_EQ(spans->Frame(), BRect(0, 0, 454, 19));
	window->Quit();
}

}	// namespace
