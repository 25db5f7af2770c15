#include "ModeFixtures.h"

#include "modes/ModeFlags.h"
#include "modes/OpeningSteps.h"

#include <gtest/gtest.h>

namespace {

TEST(OpeningSteps, PendingModeAfterABuild)
{
	const display_mode list[] = {MakeMode(25175, 640, 480, 800, 525, 8, TV_SUPPORTED)};
	const display_mode original = MakeMode(65000, 1024, 768, 1344, 806, 5, HEADMODE_DUAL);

	OpeningSteps model;
	display_mode pending = original;
	model.AdoptFirstMode(list, 1, &pending);
	EXPECT_TRUE(SameBytes(pending, original)) << "the first build keeps the mode in use";

	model.AdoptFirstMode(list, 1, &pending);
	EXPECT_TRUE(SameBytes(pending, list[0])) << "later builds take the first entry whole";

	pending = original;
	model.AdoptFirstMode(list, 0, &pending);
	EXPECT_TRUE(SameBytes(pending, original)) << "an empty list has no entry to take";
}

// The selector's refreshes in turn: a second head posts its head mode only on the first one,
// a mode without it always posts single.
TEST(OpeningSteps, HeadModeTheSelectorShowsAndPosts)
{
	struct Refresh {
		uint32 flags;
		uint32 shown;
		bool posts;
	};
	const Refresh refreshes[] = {
		{SECOND_HEAD_AVAILABLE | HEADMODE_DUAL, HEADMODE_DUAL, true},
		{SECOND_HEAD_AVAILABLE | HEADMODE_SWITCH, HEADMODE_SWITCH, false},
		{HEADMODE_CLONE, HEADMODE_SINGLE, true},
		{SECOND_HEAD_AVAILABLE | HEADMODE_CLONE, HEADMODE_CLONE, false},
		{HEADMODE_SINGLE, HEADMODE_SINGLE, true},
	};
	OpeningSteps model;
	for (const Refresh& refresh : refreshes) {
		SCOPED_TRACE(refresh.flags);
		EXPECT_EQ(SelectorHeadMode(refresh.flags), refresh.shown);
		EXPECT_EQ(model.PostsHeadMode(refresh.flags), refresh.posts);
	}

	OpeningSteps withoutSecondHead;
	EXPECT_TRUE(withoutSecondHead.PostsHeadMode(HEADMODE_DUAL));
	EXPECT_FALSE(withoutSecondHead.PostsHeadMode(SECOND_HEAD_AVAILABLE | HEADMODE_DUAL))
		<< "the first refresh is over even when it posted single";
}

}	// namespace
