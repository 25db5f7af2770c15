// The text form that carries a RandR layout to the guard process.
#include "platform/card/RandrLayout.h"

#include <gtest/gtest.h>

using namespace BPrivate;

TEST(RandrLayoutText, ALayoutCrossesAsOneLineAndBadTextIsRefused)
{
	RandrLayout layout;
	layout.width = 3840;
	layout.height = 1080;
	layout.primary = 0x42;
	layout.crtcs = {{0x3f, 0, 0, 0x51, XCB_RANDR_ROTATION_ROTATE_0, {0x41}},
		{0x40, 1920, 0, 0x52, XCB_RANDR_ROTATION_ROTATE_0, {0x42, 0x43}},
		{0x44, -20, 7, 0, XCB_RANDR_ROTATION_ROTATE_90, {}}};
	layout.tvStandards = {{0x43, 0x90, 0x91}};
	std::string text = LayoutText(layout);
	EXPECT_EQ(text.find('\n'), std::string::npos);
	RandrLayout read;
	ASSERT_TRUE(ParseLayoutText(text, &read));
	EXPECT_EQ(read, layout);

	for (const char* bad : {"", "3840", "3840 1080 66", "3840 1080 66 1 63 0 0",
			"3840 1080 66 0 extra", "3840 1080 66 0", "3840 1080 66 0 1 67 144",
			"3840 1080 66 99999999 1", "3840 1080 66 1 63 0 0 81 1 5 x"}) {
		SCOPED_TRACE(bad);
		RandrLayout untouched = layout;
		EXPECT_FALSE(ParseLayoutText(bad, &untouched));
		EXPECT_EQ(untouched, layout);
	}
}
