// Applying a whole layout from a process of its own: a good one takes effect and the one
// captured before puts the screen back exactly; one that fails halfway leaves the screen as
// it was found.
#include "RandrFixture.h"

#include "card/RandrLayout.h"
#include "card/RandrScreen.h"

using namespace randrtest;
using namespace BPrivate;

namespace {

// Lets the test call ProbeScreen and ApplyLayout itself, while Screen() checks the outcome through
// xrandr. fScreen points into the connection's setup data, so it is valid only until the
// destructor disconnects, and it must stay declared after fConnection, which its initializer uses.
class Connection {
public:
	explicit Connection(const std::string& display)
		:
		fConnection(xcb_connect(display.c_str(), nullptr)),
		fScreen(xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data)
	{
		free(xcb_randr_query_version_reply(fConnection,
			xcb_randr_query_version(fConnection, 1, 5), nullptr));
	}
	~Connection() { xcb_disconnect(fConnection); }

	xcb_connection_t* fConnection;
	const xcb_screen_t* fScreen;
};


const RandrOutput&
Output(const RandrScreen& screen, const std::string& name)
{
	for (const RandrOutput& output : screen.outputs) {
		if (output.name == name)
			return output;
	}
	throw std::runtime_error("no output " + name);
}


// Returns the first mode of that size in the screen's list, whatever its refresh rate.
xcb_randr_mode_t
ModeOf(const RandrScreen& screen, uint16_t width, uint16_t height)
{
	for (const xcb_randr_mode_info_t& info : screen.modes) {
		if (info.width == width && info.height == height)
			return info.id;
	}
	throw std::runtime_error("no mode of that size");
}


// Edits the layout in memory only; nothing reaches the server before ApplyLayout. The CRTC's
// former outputs are replaced, and a CRTC the layout does not list changes nothing.
void
Light(RandrLayout* layout, xcb_randr_crtc_t crtc, int16_t x, xcb_randr_mode_t mode,
	xcb_randr_output_t output)
{
	for (RandrCrtc& entry : layout->crtcs) {
		if (entry.crtc == crtc) {
			entry.x = x;
			entry.y = 0;
			entry.mode = mode;
			entry.outputs = {output};
		}
	}
}

}	// namespace


TEST_F(RandrTest, AWholeLayoutIsAppliedOrTheOneFoundIsPutBack)
{
	TwoOutputsOneLit();
	// A mode only the primary output has: the second CRTC cannot show it.
	Xrandr({"--newmode", "900x700_60", "52.50", "900", "944", "1032", "1164", "700", "703",
		"713", "735", "-hsync", "+vsync"});
	Xrandr({"--addmode", "DUMMY0", "900x700_60"});
	ScreenState before = Screen();
	Connection x(fX->Display());
	RandrScreen screen;
	std::string error;
	ASSERT_EQ(ProbeScreen(x.fConnection, x.fScreen, &screen, &error), B_OK)
		<< error;
	const RandrOutput& primary = Output(screen, "DUMMY0");
	const RandrOutput& secondary = Output(screen, "DUMMY1");
	// The second head needs a CRTC other than the primary's: the last one it can use, or the first
	// when the primary output holds the last.
	xcb_randr_crtc_t secondCrtc = secondary.crtcs.back() != primary.crtc
		? secondary.crtcs.back() : secondary.crtcs.front();

	// The size fits both heads, 800 + 900 = 1700 wide and 700 high, so what cannot work is the
	// second head's mode.
	RandrLayout broken = screen.layout;
	broken.width = 1700;
	broken.height = 700;
	Light(&broken, primary.crtc, 0, ModeOf(screen, 800, 600), primary.id);
	Light(&broken, secondCrtc, 800, ModeOf(screen, 900, 700), secondary.id);
	EXPECT_EQ(ApplyLayout(x.fConnection, x.fScreen->root, broken, &error), B_ERROR);
	EXPECT_NE(error.find("CRTC"), std::string::npos) << error;
	EXPECT_EQ(Screen(), before);

	// Built from the probed layout again, so nothing of the broken one carries over.
	RandrLayout dual = screen.layout;
	dual.width = 1600;
	dual.height = 600;
	Light(&dual, primary.crtc, 0, ModeOf(screen, 800, 600), primary.id);
	Light(&dual, secondCrtc, 800, ModeOf(screen, 800, 600), secondary.id);
	ASSERT_EQ(ApplyLayout(x.fConnection, x.fScreen->root, dual, &error), B_OK) << error;
	ScreenState applied = Screen();
	EXPECT_EQ(applied.size, "1600x600") << applied;
	// The first 13 characters are the geometry; the mode's id and the rotation follow.
	EXPECT_EQ(applied.outputs.at("DUMMY1").substr(0, 13), "800x600+800+0") << applied;
	// Both layouts above were edited as copies, so this is still the one captured at the start.
	ASSERT_EQ(ApplyLayout(x.fConnection, x.fScreen->root, screen.layout, &error), B_OK)
		<< error;
	EXPECT_EQ(Screen(), before);
}
