/*
 * Checks how the head mode drives the radio buttons, the pictures and the width of the window. One
 * head gives a narrow window and two heads one that is 138 px wider, and the window moves between
 * the two widths a pixel at a time. The fake display records each changed frame, so the tests can
 * count the steps as well as compare the end states. Modes come from the driver at opening, from
 * posted head messages, or from a choice in the resolution menu.
 */
#include "Cards.h"
#include "WindowHarness.h"

#include "modes/ModeItemCode.h"

#include <gtest/gtest.h>

namespace {

const float kNarrowWidth = 454;

// Every published frame differs from the one before by one pixel of width, and nothing else.
void
ExpectStepsOfOnePixel(const std::vector<BRect>& frames, float direction)
{
	// Starts at the second frame to have a predecessor. A list of no or one frame passes
	// unchecked, so callers assert the count first. The direction is 1 for widening and -1 for
	// narrowing.
	for (size_t i = 1; i < frames.size(); i++) {
		EXPECT_EQ(frames[i].Width() - frames[i - 1].Width(), direction) << "step " << i;
		EXPECT_EQ(frames[i].LeftTop(), frames[i - 1].LeftTop()) << "step " << i;
		EXPECT_EQ(frames[i].Height(), frames[i - 1].Height()) << "step " << i;
	}
}

}	// namespace

TEST(HeadSelector, OpensWideInDualMode)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard(SECOND_HEAD_AVAILABLE | HEADMODE_DUAL);
		OpenWindow open;
		EXPECT_EQ(open.RadioValue("Dual Head"), 1);
		for (const char* radio : {"Single Head", "Clone Head", "Dual Head", "Switch Head"})
			EXPECT_TRUE(open.RadioEnabled(radio)) << radio;
		EXPECT_EQ(open.Frame().Width(), kNarrowWidth + 138);
		EXPECT_EQ(open.Picture("rightView"), "rebel6.jpg");
		EXPECT_EQ(open.Picture("leftView"), "empire6.jpg");

		const std::vector<BRect> frames = display.Frames();
		// The narrow frame the window opens with plus 138 steps makes 139.
		ASSERT_EQ(frames.size(), 139u);
		EXPECT_EQ(frames.front().Width(), kNarrowWidth);
		ExpectStepsOfOnePixel(frames, 1);
	});
}

TEST(HeadSelector, PanelStatesAndPictures)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard(SECOND_HEAD_AVAILABLE);
		OpenWindow open;
		EXPECT_EQ(open.RadioValue("Single Head"), 1);
		EXPECT_EQ(open.Frame().Width(), kNarrowWidth);

		// The second message arrives when the window is already wide: it must swap the pictures
		// without widening again.
		open.Post('DUAL');
		open.Post('SWIT');
		EXPECT_EQ(open.Frame().Width(), kNarrowWidth + 138) << "switching while wide";
		EXPECT_EQ(open.Picture("rightView"), "empire6.jpg");
		EXPECT_EQ(open.Picture("leftView"), "rebel6.jpg");
		open.Post('CLON');
		EXPECT_EQ(open.Picture("rightView"), "rebel6.jpg");
		EXPECT_EQ(open.Picture("leftView"), "rebel6.jpg");
		// Choosing the head mode that is already set must leave the width alone.
		open.Post('CLON');
		EXPECT_EQ(open.Frame().Width(), kNarrowWidth + 138);

		const size_t wideFrames = display.Frames().size();
		open.Post('SING');
		EXPECT_EQ(open.Frame().Width(), kNarrowWidth);
		EXPECT_FALSE(open.HasView("leftView"));
		EXPECT_EQ(open.Picture("rightView"), "combined6.jpg");
		const std::vector<BRect> frames = display.Frames();
		ASSERT_EQ(frames.size(), wideFrames + 138);
		// The slice begins with the last wide frame, so the first narrowing step is compared too:
		// 139 frames give 138 differences.
		ExpectStepsOfOnePixel(std::vector<BRect>(frames.begin() + wideFrames - 1,
			frames.end()), -1);

		open.Post('SING');
		EXPECT_EQ(display.Frames().size(), wideFrames + 138) << "single while narrow";
		EXPECT_EQ(open.AppliedPending().flags & HEADMODE_MASK, uint32(HEADMODE_SINGLE));
	});
}

TEST(HeadSelector, NoSecondHead)
{
	InFreshProcess([] {
		FakeDisplay& display = UseMonitorCard(HEADMODE_DUAL);
		// The default answer would grant a second head. With this refusal and no such flag in the
		// mode, the dual mode in force has to open as single.
		display.propose = [](display_mode*) { return status_t(B_ERROR); };
		OpenWindow open;
		EXPECT_EQ(open.RadioValue("Single Head"), 1);
		EXPECT_TRUE(open.RadioEnabled("Single Head"));
		for (const char* radio : {"Clone Head", "Dual Head", "Switch Head"})
			EXPECT_FALSE(open.RadioEnabled(radio)) << radio;
		EXPECT_EQ(open.Frame().Width(), kNarrowWidth);
		EXPECT_EQ(open.Picture("rightView"), "combined6.jpg");
	});
}

TEST(HeadSelector, AModeWithoutSecondHeadNarrowsTheWidePanel)
{
	InFreshProcess([] {
		FakeDisplay& display = TheDisplay();
		display.Reset();
		display.modes = {MakeMode(65000, 1024, 768, 1344, 806, 8, SECOND_HEAD_AVAILABLE),
			MakeMode(40000, 800, 600, 1056, 628, 8, SECOND_HEAD_AVAILABLE),
			MakeMode(25175, 640, 480, 800, 525, 8)};
		display.current = display.modes[0];
		// Only the mode in force asks for clone; the list entries just say whether a second head
		// is available, and the third does not.
		display.current.flags |= HEADMODE_CLONE;
		OpenWindow open;
		ASSERT_EQ(open.Frame().Width(), kNarrowWidth + 138);

		// A mode with a second head posts nothing after start-up: the panel stays wide.
		open.Post(ModeItemCode(1, ITEM_KIND_RESOLUTION, 1));
		EXPECT_EQ(open.Frame().Width(), kNarrowWidth + 138);
		EXPECT_EQ(open.RadioValue("Clone Head"), 1);

		// Index 2 is the 640x480 entry without a second head, so the choice must reset the radio
		// buttons and narrow the window as well.
		open.Post(ModeItemCode(2, ITEM_KIND_RESOLUTION, 2));
		EXPECT_EQ(open.RadioValue("Single Head"), 1);
		EXPECT_FALSE(open.RadioEnabled("Clone Head"));
		EXPECT_EQ(open.Frame().Width(), kNarrowWidth);
	});
}
