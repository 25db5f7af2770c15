#include "Cards.h"
#include "WindowHarness.h"

#include "modes/ModeItemCode.h"

#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Names;

// A list with repeated labels: two spaces without a label of their own, a copy of the first
// mode, and a mode of the same display size but a wider desktop.
std::vector<display_mode>
RepetitiveModes()
{
	display_mode wide = MakeMode(65000, 1024, 768, 1344, 806, 5);
	wide.virtual_width = 2048;
	return {
		MakeMode(65000, 1024, 768, 1344, 806, 8),
		MakeMode(65000, 1024, 768, 1344, 806, 6),
		MakeMode(65000, 1024, 768, 1344, 806, 7),
		MakeMode(75000, 1024, 768, 1328, 806, 8),
		MakeMode(65000, 1024, 768, 1344, 806, 8),
		MakeMode(40000, 800, 600, 1056, 628, 8),
		wide,
		MakeMode(65300, 1024, 768, 1344, 806, 16),
		MakeMode(65500, 1024, 768, 1344, 806, 4),
	};
}

FakeDisplay&
UseRepetitiveCard()
{
	FakeDisplay& display = TheDisplay();
	display.Reset();
	display.modes = RepetitiveModes();
	display.current = display.modes[0];
	return display;
}

std::vector<uint32>
Codes(const std::vector<ItemSeen>& items)
{
	std::vector<uint32> codes;
	for (const ItemSeen& item : items)
		codes.push_back(item.code);
	return codes;
}

}	// namespace

TEST(ModeMenus, ItemsAreTheFirstEntryOfEachLabel)
{
	InFreshProcess([] {
		UseRepetitiveCard();
		OpenWindow open;
		const std::vector<ItemSeen> resolutions = open.FieldItems("Resolution");
		const std::vector<ItemSeen> refreshes = open.FieldItems("Refresh");
		const std::vector<ItemSeen> depths = open.FieldItems("Depth");
		EXPECT_EQ(Labels(resolutions), (Names{"1024x768", "800x600"}));
		EXPECT_EQ(Codes(resolutions), (std::vector<uint32>{ModeItemCode(0, 0, 0),
			ModeItemCode(5, 0, 1)}));
		EXPECT_EQ(Labels(refreshes), (Names{"60.0 Hz", "70.1 Hz", "60.3 Hz", "60.5 Hz"}));
		EXPECT_EQ(Codes(refreshes), (std::vector<uint32>{ModeItemCode(0, 1, 0),
			ModeItemCode(3, 1, 1), ModeItemCode(7, 1, 2), ModeItemCode(8, 1, 3)}));
		// 65300 kHz lies within 0.6 % of 65000 kHz; 65500 kHz does not.
		EXPECT_EQ(Labels(depths), (Names{"32 Bits/Pixel", "????", "15 Bits/Pixel"}));
		EXPECT_EQ(Codes(depths), (std::vector<uint32>{ModeItemCode(0, 2, 0),
			ModeItemCode(1, 2, 1), ModeItemCode(7, 2, 2)}));

		EXPECT_EQ(Marked(resolutions), "1024x768");
		EXPECT_EQ(Marked(refreshes), "60.0 Hz");
		EXPECT_EQ(Marked(depths), "32 Bits/Pixel");
	});
}

TEST(ModeMenus, ResolutionChoice)
{
	InFreshProcess([] {
		const display_mode chosen = UseRepetitiveCard().modes[5];
		OpenWindow open;
		open.Post(ModeItemCode(5, ITEM_KIND_RESOLUTION, 1));
		EXPECT_EQ(Marked(open.FieldItems("Resolution")), "800x600");
		EXPECT_EQ(Labels(open.FieldItems("Refresh")), (Names{"60.3 Hz"}));
		EXPECT_EQ(Marked(open.FieldItems("Refresh")), "60.3 Hz");
		EXPECT_EQ(Marked(open.FieldItems("Depth")), "32 Bits/Pixel");

		const display_mode applied = open.AppliedPending();
		EXPECT_EQ(memcmp(&applied.timing, &chosen.timing, sizeof(display_timing)), 0);
		EXPECT_EQ(applied.virtual_height, 600);
	});
}

TEST(ModeMenus, RefreshChoiceKeepsThePendingDepthWhereTheTimingHasIt)
{
	InFreshProcess([] {
		UseRepetitiveCard();
		OpenWindow open;
		open.Post(ModeItemCode(1, ITEM_KIND_DEPTH, 1));
		EXPECT_EQ(Marked(open.FieldItems("Depth")), "????");

		// At 65300 kHz the clocks 65000 and 65500 are both within the tolerance, and the
		// pending depth is among the rebuilt items.
		open.Post(ModeItemCode(7, ITEM_KIND_REFRESH, 2));
		EXPECT_EQ(Marked(open.FieldItems("Refresh")), "60.3 Hz");
		EXPECT_EQ(Labels(open.FieldItems("Depth")), (Names{"32 Bits/Pixel", "????",
			"15 Bits/Pixel", "8  Bits/Pixel"}));
		EXPECT_EQ(Marked(open.FieldItems("Depth")), "????");

		// At 70.1 Hz there is no such depth, so the first one is marked.
		open.Post(ModeItemCode(3, ITEM_KIND_REFRESH, 1));
		EXPECT_EQ(Labels(open.FieldItems("Depth")), (Names{"32 Bits/Pixel"}));
		EXPECT_EQ(Marked(open.FieldItems("Depth")), "32 Bits/Pixel");
		EXPECT_EQ(open.AppliedPending().space, 6u) << "the marked depth is not applied";
	});
}

TEST(ModeMenus, DepthChoiceAsksTheDriverAboutTheSecondHead)
{
	InFreshProcess([] {
		FakeDisplay& display = UseRepetitiveCard();
		// The driver's verdict: a second head only in that one space.
		display.propose = [](display_mode* mode) {
			mode->flags &= ~uint32(SECOND_HEAD_AVAILABLE);
			if (mode->space == 6)
				mode->flags |= SECOND_HEAD_AVAILABLE;
			return status_t(B_OK);
		};
		OpenWindow open;
		EXPECT_FALSE(open.RadioEnabled("Dual Head"));
		const size_t before = display.Proposals().size();

		open.Post(ModeItemCode(1, ITEM_KIND_DEPTH, 1));
		ASSERT_EQ(display.Proposals().size(), before + 1);
		EXPECT_EQ(display.Proposals().back().space, 6u);
		EXPECT_TRUE(open.RadioEnabled("Dual Head"));
		EXPECT_EQ(Marked(open.FieldItems("Resolution")), "1024x768");
		EXPECT_EQ(Marked(open.FieldItems("Refresh")), "60.0 Hz");

		open.Post(ModeItemCode(0, ITEM_KIND_DEPTH, 0));
		EXPECT_FALSE(open.RadioEnabled("Dual Head"));
		EXPECT_EQ(open.RadioValue("Single Head"), 1);
	});
}

TEST(ModeMenus, CodesFromElsewhere)
{
	InFreshProcess([] {
		FakeDisplay& display = UseRepetitiveCard();
		OpenWindow open;
		const size_t proposals = display.Proposals().size();

		// An index past the list is dropped whole.
		for (uint32 kind : {0u, 1u, 2u})
			open.Post(ModeItemCode(9, kind, 0));
		EXPECT_EQ(display.Proposals().size(), proposals);
		EXPECT_EQ(Marked(open.FieldItems("Resolution")), "1024x768");
		EXPECT_EQ(Marked(open.FieldItems("Depth")), "32 Bits/Pixel");

		// An ordinal past the items marks nothing in that menu.
		open.Post(ModeItemCode(5, ITEM_KIND_RESOLUTION, 40));
		EXPECT_EQ(Marked(open.FieldItems("Resolution")), "");
		EXPECT_EQ(Marked(open.FieldItems("Refresh")), "60.3 Hz");

		// A kind past the three menus is no mode-menu code and changes nothing.
		open.Post(0x00030000);
		EXPECT_EQ(Marked(open.FieldItems("Refresh")), "60.3 Hz");
	});
}

TEST(ModeMenus, EmptyTVListKeepsThePendingMode)
{
	InFreshProcess([] {
		FakeDisplay& display = UseRepetitiveCard();
		display.propose = [](display_mode* mode) {
			// Answers the capability probes only, never the builder's candidates.
			if (mode->space == 8 && (mode->flags & HEADMODE_CLONE) != 0)
				mode->flags |= TV_SUPPORTED;
			return status_t(B_OK);
		};
		OpenWindow open;
		open.Post('DPAL');
		for (const char* field : {"Resolution", "Refresh", "Depth"})
			EXPECT_TRUE(open.FieldItems(field).empty()) << field;
		const display_mode applied = open.AppliedPending();
		EXPECT_EQ(applied.timing.pixel_clock, 65000u);
		EXPECT_EQ(applied.flags & TVSTD_MASK, uint32(TVSTD_PAL));
	});
}
