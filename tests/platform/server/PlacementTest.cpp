// Where windows go with respect to the heads: the head that holds a window (alerts are
// centred on it), and windows moved back onto the heads after a mode change.
#include "ServerFixture.h"

#include "support/ModeFlags.h"
#include "server/HeadPlacement.h"

using namespace servertest;

namespace {

// Builds just enough of a mode for placement: display size, desktop size and flags; the rest of
// the timing stays zero. Dual and switch put the heads side by side, so 640 wide gives a desktop
// of 1280, while single and clone keep 640.
display_mode
Mode(uint16 width, uint16 height, uint32 headMode)
{
	display_mode mode = {};
	mode.timing.h_display = width;
	mode.timing.v_display = height;
	bool twoHeads = headMode == kHeadModeDual || headMode == kHeadModeSwitch;
	mode.virtual_width = twoHeads ? 2 * width : width;
	mode.virtual_height = height;
	// Set for single and clone too, so a one-area result in those cases comes from the head mode
	// and not from an absent second head.
	mode.flags = headMode | kSecondHeadAvailable;
	return mode;
}


BPoint
Where(const BMessage& message)
{
	BPoint where(-1, -1);
	message.FindPoint("where", &where);
	return where;
}

}	// namespace


TEST(HeadPlacement, TheHeadThatHoldsAFrame)
{
	struct Case {
		const char* what;
		display_mode mode;
		BRect frame;
		BRect head;
	};
	// BRect edges are inclusive: a head 1024 wide ends at 1023 and the next starts at 1024.
	const BRect left(0, 0, 1023, 767), right(1024, 0, 2047, 767);
	// The centre decides first: 900 to 1300 has its centre at 1100, so the right head holds it. A
	// centre off both heads falls back to overlap. Switch mode swaps the halves, so an invalid
	// frame, which means the primary, gives the right one.
	const Case cases[] = {
		{"single", Mode(1024, 768, kHeadModeSingle), BRect(900, 100, 1100, 200), left},
		{"clone", Mode(1024, 768, kHeadModeClone), BRect(100, 100, 300, 200), left},
		{"dual, on the primary", Mode(1024, 768, kHeadModeDual), BRect(200, 200, 654, 340),
			left},
		{"dual, centre on the secondary", Mode(1024, 768, kHeadModeDual),
			BRect(900, 100, 1300, 200), right},
		{"switch, left part on the secondary", Mode(1024, 768, kHeadModeSwitch),
			BRect(200, 200, 654, 340), left},
		{"centre off the heads, overlapping the secondary", Mode(1024, 768, kHeadModeDual),
			BRect(1900, 700, 2300, 900), right},
		{"no frame: the primary", Mode(1024, 768, kHeadModeSwitch), BRect(), right},
		{"two heads on a desktop one display wide", [] {
				display_mode mode = Mode(1024, 768, kHeadModeDual);
				// The flags still say dual, but the desktop has no second half to place anything
				// on.
				mode.virtual_width = 1024;
				return mode;
			}(), BRect(1100, 100, 1200, 200), left}
	};
	for (const Case& test : cases)
		EXPECT_EQ(HeadAreaHolding(test.mode, test.frame), test.head) << test.what;
}


TEST(HeadPlacement, AWindowOffTheHeadsComesBackWithItsTabInReach)
{
	struct Case {
		const char* what;
		display_mode mode;
		BRect content;
		BRect outer;
		BPoint place;
	};
	const display_mode vga = Mode(640, 480, kHeadModeSingle);
	// The outer frame must fit, yet the result is the content's left top. Cut at the right: 659 is
	// 20 past 639, so 200 becomes 180. Too wide to fit, the outer left goes to 0 and the content
	// to 5.
	const Case cases[] = {
		{"on the heads", vga, BRect(200, 200, 400, 300), BRect(195, 174, 405, 305),
			BPoint(200, 200)},
		{"cut at the right", vga, BRect(200, 200, 654, 340), BRect(195, 174, 659, 345),
			BPoint(180, 200)},
		{"below the bottom", vga, BRect(100, 500, 300, 600), BRect(95, 474, 305, 605),
			BPoint(100, 374)},
		{"tab above the top", vga, BRect(100, 10, 300, 100), BRect(95, -16, 305, 105),
			BPoint(100, 26)},
		{"wider than the heads", vga, BRect(300, 100, 1091, 240), BRect(295, 74, 1096, 245),
			BPoint(5, 100)},
		{"across both heads of a dual desktop", Mode(640, 480, kHeadModeDual),
			BRect(500, 100, 900, 200), BRect(495, 74, 905, 205), BPoint(500, 100)}
	};
	for (const Case& test : cases) {
		EXPECT_EQ(ReachableLeftTop(test.mode, test.content, test.outer), test.place)
			<< test.what;
	}
}


// The window learns its new place from the server; a frame it publishes before it has
// handled that message does not put it back.
TEST_F(ServerTest, ASmallerModeMovesTheWindowsItLeftOffTheHeads)
{
	RecordingClient inside, cut;
	int32 kept = Show(inside, Window("Inside", BRect(20, 40, 220, 140)));
	int32 moved = Show(cut, Window("Cut", BRect(500, 300, 954, 440)));
	display_mode vga = Mode(640, 480, kHeadModeSingle);
	// Takes the card's own entry where it has one; checking the virtual width passes over 640-wide
	// modes with a larger desktop.
	for (const display_mode& mode : fCard.Profile().modes) {
		if (mode.timing.h_display == 640 && mode.virtual_width == 640) {
			vga = mode;
			break;
		}
	}
	ASSERT_EQ(fDesktop->SetMode(0, vga, false), B_OK);

	std::vector<BMessage> messages = cut.WaitFor(1);
	ASSERT_EQ(messages.size(), 1u);
	EXPECT_EQ(messages[0].what, uint32(kMsgWindowMoved));
	const BPoint place(180, 300);
	EXPECT_EQ(Where(messages[0]), place);
	EXPECT_TRUE(inside.Messages().empty());

	auto frameOf = [this](int32 token) {
		for (const WindowSnapshot& window : fDesktop->Windows()) {
			if (window.token == token)
				return window.state.frame;
		}
		return BRect();
	};
	EXPECT_EQ(frameOf(kept), BRect(20, 40, 220, 140));
	EXPECT_EQ(frameOf(moved), BRect(180, 300, 634, 440));
	// Still carries the old left top, so the server keeps 180, 300 but takes the new width: 180 +
	// 500 = 680.
	fDesktop->UpdateWindow(moved, Window("Cut", BRect(500, 300, 1000, 440)));
	EXPECT_EQ(frameOf(moved), BRect(180, 300, 680, 440)) << "a stale place came back";
	// Publishing the server's place shows that the window has caught up; only after this does a
	// different place count as its own move.
	fDesktop->UpdateWindow(moved, Window("Cut", BRect(180, 300, 680, 440)));
	fDesktop->UpdateWindow(moved, Window("Cut", BRect(10, 10, 510, 150)));
	EXPECT_EQ(frameOf(moved), BRect(10, 10, 510, 150)) << "the window's own move was lost";

	std::vector<nlohmann::json> frames = TraceRecords("frame");
	ASSERT_FALSE(frames.empty());
	EXPECT_EQ(frames[2].at("window"), "Cut");
	// The record holds edges, not a size: the move kept the width, as 634 - 180 equals 954 - 500.
	EXPECT_EQ(frames[2].at("frame"), nlohmann::json({180, 300, 634, 440}));
}
