// An open menu's layout: items stacked without gaps, the item under a point, and a menu far
// taller than the screen drawn where it shows.
#include "render/Look.h"
#include "render/LookColors.h"
#include "render/Painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace BPrivate {
namespace {

// Measures menus, maps points back to items through ItemAt, and draws a menu moved by an offset.
// The points tested come from the measured frames, so they do not depend on the font's height.
// Pixel turns a look colour into the opaque value that a Pixmap holds, for comparison.
uint32
Pixel(rgb_color color)
{
	return 0xff000000u | uint32(color.red) << 16 | uint32(color.green) << 8 | color.blue;
}


BPoint
Centre(BRect frame)
{
	// Rounded down to a whole pixel: edges 0 and 149 give 74, not 74.5.
	return BPoint(std::floor((frame.left + frame.right) / 2),
		std::floor((frame.top + frame.bottom) / 2));
}


TEST(MenuLayoutTest, ItemsStackWithoutGapsAndPointsFindThem)
{
	MenuLayout layout = MeasureMenu({{"640 x 480"}, {"", true}, {"800 x 600", false, false},
		{"1024 x 768"}}, 150);
	ASSERT_EQ(layout.itemFrames.size(), 4u);
	// A width of 149 is the 150 pixels asked for, since both edges count.
	EXPECT_EQ(layout.bounds.Width(), 149);
	for (size_t i = 1; i < 4; i++)
		EXPECT_EQ(layout.itemFrames[i].top, layout.itemFrames[i - 1].bottom + 1);
	// The menu reaches below its last item, so the point just under that item is still in the menu
	// yet finds nothing.
	EXPECT_GT(layout.bounds.bottom, layout.itemFrames[3].bottom);

	struct Case {
		const char* name;
		BPoint where;
		int32 item;
	};
	const BRect* frames = layout.itemFrames.data();
	const Case cases[] = {
		{"first item", Centre(frames[0]), 0},
		{"separator", Centre(frames[1]), -1},
		{"disabled item, still under the point", Centre(frames[2]), 2},
		{"last item's bottom row", BPoint(frames[3].left, frames[3].bottom), 3},
		{"above the first", BPoint(20, frames[0].top - 1), -1},
		{"below the last", BPoint(20, frames[3].bottom + 1), -1},
		{"on the border left of an item", BPoint(0, Centre(frames[0]).y), -1},
		{"right of the menu", BPoint(layout.bounds.right + 1, Centre(frames[3]).y), -1},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		EXPECT_EQ(layout.ItemAt(test.where), test.item);
	}
}


TEST(MenuLayoutTest, AMenuTallerThanTheScreenIsDrawnWhereItShows)
{
	std::vector<MenuItemLook> items;
	for (int i = 0; i < 100000; i++)
		items.push_back({std::to_string(i)});
	MenuLayout layout = MeasureMenu(std::move(items), 0);
	const int32 shown = 54321;
	BRect frame = layout.itemFrames[shown];
	ASSERT_EQ(layout.ItemAt(Centre(frame)), shown);

	// The screen shows the highlighted item and the one below it.
	Pixmap screen(200, int32(2 * (frame.Height() + 1)));
	Painter painter(&screen);
	// Moving the menu up by the item's top puts item 54321 on the screen's first row.
	DrawMenu(painter, BPoint(0, -frame.top), layout, shown);
	EXPECT_EQ(screen.Row(0)[4], Pixel(kMenuHighlight));
	// The last row belongs to item 54322, which is not highlighted.
	EXPECT_EQ(screen.Row(screen.height - 1)[4], Pixel(kMenuFace));
}

}	// namespace
}	// namespace BPrivate
