// The RandR card in this process, on the test's own Xorg: it reports what other programs
// change and not what it set itself, and it stops its thread when it is destroyed.
#include "RandrFixture.h"

#include "support/ModeFlags.h"
#include "card/OutputCard.h"
#include "card/RandrOutputs.h"

#include <condition_variable>
#include <mutex>

using namespace randrtest;
using namespace BPrivate;

TEST_F(RandrTest, TheCardReportsOnlyChangesMadeByOthers)
{
	TwoOutputsOneLit();
	std::mutex lock;
	std::condition_variable reportedOne;
	std::vector<display_mode> reported;
	OutputCard card(std::make_unique<RandrOutputs>(fX->Display()));
	std::string error;
	ASSERT_EQ(card.InitCheck(&error), B_OK) << error;
	card.SetModeChangedHook([&](const display_mode& mode) {
		std::lock_guard<std::mutex> guard(lock);
		reported.push_back(mode);
		reportedOne.notify_all();
	});
	std::vector<display_mode> modes;
	ASSERT_EQ(card.GetModeList(&modes), B_OK);
	auto dual = std::find_if(modes.begin(), modes.end(), [](const display_mode& mode) {
		return mode.timing.h_display == 800 && mode.virtual_width == 1600;
	});
	ASSERT_NE(dual, modes.end());
	display_mode mode = *dual;
	mode.flags |= kHeadModeDual;
	ASSERT_EQ(card.SetMode(mode), B_OK);
	EXPECT_EQ(Screen().size, "1600x600");

	Xrandr({"--output", "DUMMY1", "--off", "--output", "DUMMY0", "--mode", "640x480"});
	std::unique_lock<std::mutex> guard(lock);
	ASSERT_TRUE(reportedOne.wait_for(guard, std::chrono::seconds(10),
		[&] { return !reported.empty(); }));
	EXPECT_EQ(reported.size(), 1u);
	EXPECT_EQ(reported[0].timing.h_display, 640);
	EXPECT_EQ(reported[0].flags & kHeadModeMask, kHeadModeSingle);
	guard.unlock();
	card.SetModeChangedHook(nullptr);
}
