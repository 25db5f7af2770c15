// A point of the presented screen goes back to the desktop point that its head shows.
#include "present/ScreenMapping.h"

#include <gtest/gtest.h>

using namespace BPrivate;

namespace {

// Two heads of 100 x 80, 8 pixels apart.
std::vector<PresentedHead>
TwoHeads(BPoint firstOrigin, BPoint secondOrigin)
{
	// A head pairs its rectangle on the presented screen with the desktop point at its top-left.
	// Columns 100 to 107 belong to neither head.
	return {{BRect(0, 0, 99, 79), firstOrigin}, {BRect(108, 0, 207, 79), secondOrigin}};
}

}	// namespace


TEST(ScreenMapping, EachHeadTakesThePointToWhatItShows)
{
	struct Case {
		const char* name;
		std::vector<PresentedHead> heads;
		BPoint presented;
		BPoint desktop;
	};
	// Clone shows the same desktop area twice, dual puts the second head's area to the right of
	// the first, and switched swaps those two areas.
	const std::vector<PresentedHead> clone = TwoHeads(BPoint(0, 0), BPoint(0, 0));
	const std::vector<PresentedHead> dual = TwoHeads(BPoint(0, 0), BPoint(100, 0));
	const std::vector<PresentedHead> switched = TwoHeads(BPoint(100, 0), BPoint(0, 0));
	// Inside a head, the result is the point less the head's corner plus its origin: in dual, 118
	// - 108 + 100 = 110. Outside, the point is first pulled to the nearest head: 102 is 3 from
	// column 99 and 6 from 108, so it becomes 99. With no heads the point comes back unchanged.
	const Case cases[] = {
		{"single", {{BRect(0, 0, 99, 79), BPoint(0, 0)}}, BPoint(10, 20), BPoint(10, 20)},
		{"clone, primary", clone, BPoint(10, 20), BPoint(10, 20)},
		{"clone, secondary", clone, BPoint(118, 20), BPoint(10, 20)},
		{"dual, primary", dual, BPoint(99, 79), BPoint(99, 79)},
		{"dual, secondary", dual, BPoint(108, 0), BPoint(100, 0)},
		{"switch, primary", switched, BPoint(10, 20), BPoint(110, 20)},
		{"switch, secondary", switched, BPoint(118, 20), BPoint(10, 20)},
		{"fractions are whole pixels", dual, BPoint(118.7f, 20.2f), BPoint(110, 20)},
		{"the gap, nearer the primary", dual, BPoint(102, 30), BPoint(99, 30)},
		{"the gap, nearer the secondary", dual, BPoint(106, 30), BPoint(100, 30)},
		{"below the heads", dual, BPoint(150, 500), BPoint(142, 79)},
		{"beyond the left", dual, BPoint(-40, -3), BPoint(0, 0)},
		{"no heads", {}, BPoint(7, 9), BPoint(7, 9)},
		{"an empty head is skipped", {{BRect(), BPoint(500, 0)}, {BRect(0, 0, 9, 9),
			BPoint(0, 0)}}, BPoint(3, 4), BPoint(3, 4)},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		BPoint desktop = PresentedToDesktop(test.heads, test.presented);
		EXPECT_EQ(desktop.x, test.desktop.x);
		EXPECT_EQ(desktop.y, test.desktop.y);
	}
}
