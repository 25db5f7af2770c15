// The rules every real card shares over a made-up X screen read as an output layout, and the
// CRTCs a layout comes back as, for what a dummy X server cannot show: duplicate, doublescan
// and interlaced modes, rotation, one CRTC for two outputs, limits.
#include "platform/card/ModeOrder.h"
#include "platform/card/OutputModes.h"
#include "platform/card/RandrOutputLayout.h"
#include "platform/support/ModeArithmetic.h"
#include "platform/support/ModeFlags.h"

#include <GraphicsDefs.h>
#include <gtest/gtest.h>

#include <cmath>

namespace BPrivate {
namespace {

enum : uint32 {
	k1024At60 = 1, k1024At75, k800At60, k640Doublescan, k1024At60Again, k1920Interlaced,
	k1280At60
};
enum : xcb_randr_crtc_t { kCrtcA = 10, kCrtcB = 11, kCrtcC = 12 };
enum : xcb_randr_output_t { kOutputA = 100, kOutputB = 101, kOutputC = 102 };


xcb_randr_mode_info_t
Info(uint32 id, uint16 width, uint16 height, uint32 clockHz, uint16 hTotal, uint16 vTotal,
	uint32 flags = XCB_RANDR_MODE_FLAG_HSYNC_NEGATIVE | XCB_RANDR_MODE_FLAG_VSYNC_NEGATIVE)
{
	xcb_randr_mode_info_t info = {};
	info.id = id;
	info.width = width;
	info.height = height;
	info.dot_clock = clockHz;
	info.hsync_start = uint16(width + 16);
	info.hsync_end = uint16(width + 32);
	info.htotal = hTotal;
	info.vsync_start = uint16(height + 1);
	info.vsync_end = uint16(height + 4);
	info.vtotal = vTotal;
	info.mode_flags = flags;
	return info;
}


RandrCrtc
Crtc(xcb_randr_crtc_t id, int16 x, int16 y, xcb_randr_mode_t mode,
	std::vector<xcb_randr_output_t> outputs)
{
	RandrCrtc crtc;
	crtc.crtc = id;
	crtc.x = x;
	crtc.y = y;
	crtc.mode = mode;
	crtc.outputs = std::move(outputs);
	return crtc;
}


// Output A (primary, on CRTC A) has every mode; output B only 1024x768 and 800x600.
RandrScreen
TwoOutputs()
{
	RandrScreen screen;
	screen.depth = 24;
	screen.maxWidth = 4096;
	screen.maxHeight = 4096;
	screen.modes = {Info(k1024At60, 1024, 768, 65000000, 1344, 806),
		Info(k1024At75, 1024, 768, 78750000, 1312, 800,
			XCB_RANDR_MODE_FLAG_HSYNC_POSITIVE | XCB_RANDR_MODE_FLAG_VSYNC_POSITIVE),
		Info(k800At60, 800, 600, 40000000, 1056, 628),
		Info(k640Doublescan, 640, 480, 25175000, 800, 525, XCB_RANDR_MODE_FLAG_DOUBLE_SCAN),
		Info(k1024At60Again, 1024, 768, 65000000, 1344, 806),
		Info(k1920Interlaced, 1920, 1080, 74250000, 2200, 1125, XCB_RANDR_MODE_FLAG_INTERLACE),
		Info(k1280At60, 1280, 1024, 108000000, 1688, 1066)};
	RandrOutput a;
	a.id = kOutputA;
	a.name = "A";
	a.crtc = kCrtcA;
	a.crtcs = {kCrtcA, kCrtcB};
	a.modes = {k1024At60, k1024At75, k800At60, k640Doublescan, k1024At60Again,
		k1920Interlaced, k1280At60};
	RandrOutput b = a;
	b.id = kOutputB;
	b.name = "B";
	b.crtc = 0;
	b.modes = {k1024At60, k800At60};
	screen.outputs = {a, b};
	screen.layout.width = 1024;
	screen.layout.height = 768;
	screen.layout.primary = kOutputA;
	screen.layout.crtcs = {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}), Crtc(kCrtcB, 0, 0, 0, {})};
	return screen;
}


display_mode
ModeFromInfo(const xcb_randr_mode_info_t& info)
{
	display_mode mode = {};
	mode.timing = OutputModeOf(info).timing;
	mode.space = B_RGB32;
	mode.virtual_width = info.width;
	mode.virtual_height = info.height;
	return mode;
}


display_mode
ListedMode(const RandrScreen& screen, xcb_randr_mode_t id)
{
	for (const xcb_randr_mode_info_t& info : screen.modes) {
		if (info.id == id)
			return ModeFromInfo(info);
	}
	throw std::runtime_error("no such mode");
}


// The CRTCs that show the mode, made as a set makes them.
status_t
LayoutFor(const RandrScreen& screen, const display_mode& mode, RandrLayout* layout,
	std::string* reason, std::string* moved = nullptr)
{
	OutputLayout shown;
	if (OutputLayoutForMode(OutputScreenOf(screen), mode, &shown, reason, moved) != B_OK)
		return B_ERROR;
	return RandrLayoutOf(screen, shown, layout, reason);
}

}	// namespace


TEST(RandrOutputLayout, TheListIsThePrimarysOwnModesBySizeThenTheTwoHeadOnes)
{
	std::vector<display_mode> modes = OutputModeList(OutputScreenOf(TwoOutputs()));
	struct Row {
		uint16 width;
		uint16 virtualWidth;
		bool secondHead;
		uint32 timingFlags;
	};
	const Row expected[] = {
		{800, 800, true, 0},
		{1024, 1024, true, 0},
		{1024, 1024, true, B_POSITIVE_HSYNC | B_POSITIVE_VSYNC},
		{1280, 1280, false, 0},
		{1920, 1920, false, B_TIMING_INTERLACED},
		{800, 1600, true, 0},
		{1024, 2048, true, 0},
		{1024, 2048, true, B_POSITIVE_HSYNC | B_POSITIVE_VSYNC},
	};
	ASSERT_EQ(modes.size(), std::size(expected));
	for (size_t i = 0; i < modes.size(); i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(modes[i].timing.h_display, expected[i].width);
		EXPECT_EQ(modes[i].virtual_width, expected[i].virtualWidth);
		EXPECT_EQ((modes[i].flags & kSecondHeadAvailable) != 0, expected[i].secondHead);
		EXPECT_EQ(modes[i].timing.flags, expected[i].timingFlags);
		EXPECT_EQ(modes[i].space, uint32(B_RGB32));
	}
	EXPECT_EQ(modes[1].timing.pixel_clock, 65000u);
	EXPECT_EQ(modes[1].timing.h_total, 1344);
	EXPECT_EQ(modes[1].timing.v_sync_end, 772);
}


// 800x600 as servers list it, 85 Hz first: choosing the size alone must not give 85 Hz.
TEST(RandrOutputLayout, EachSizeLeadsWithThePreferredRateElseTheNearestToSixtyThenHighToLow)
{
	const uint32 clocks[] = {56250, 36000, 49500, 40000, 50000, 40010};	// 85, 56, 75, 60, 72, 60
	const uint16 totals[][2] = {{1048, 631}, {1024, 625}, {1056, 625}, {1056, 628},
		{1040, 666}, {1056, 628}};
	struct Case {
		const char* name;
		int preferred;				// index into the server's list; -1: none
		std::vector<int> rates;		// the order listed, in whole hertz
	};
	const Case cases[] = {
		{"none preferred", -1, {60, 85, 75, 72, 56}},
		{"75 Hz preferred", 2, {75, 85, 72, 60, 56}},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		std::vector<ModeOffer> listed;
		for (size_t i = 0; i < std::size(clocks); i++) {
			display_mode mode = ModeFromInfo(Info(uint32(i + 1), 800, 600, clocks[i] * 1000,
				totals[i][0], totals[i][1]));
			listed.push_back({mode, int(i) == test.preferred});
		}
		listed.insert(listed.begin(), {ModeFromInfo(Info(9, 640, 480, 25175000, 800, 525)),
			false});
		std::vector<display_mode> ordered = OrderModes(listed);
		ASSERT_EQ(ordered.size(), test.rates.size() + 1) << "one 60 Hz of 800x600";
		EXPECT_EQ(ordered[0].timing.h_display, 640);
		for (size_t i = 0; i < test.rates.size(); i++) {
			EXPECT_EQ(std::lround(RefreshRate(ordered[i + 1].timing)), test.rates[i])
				<< "at " << i;
		}
	}
}


TEST(RandrOutputLayout, TheModeInForceFollowsWhereTheHeadsAre)
{
	struct Case {
		const char* name;
		std::vector<RandrCrtc> crtcs;
		uint16 rotation;
		uint32 headMode;
		uint16 virtualWidth;
		bool odd;
	};
	const Case cases[] = {
		{"one head", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}), Crtc(kCrtcB, 0, 0, 0, {})},
			XCB_RANDR_ROTATION_ROTATE_0, kHeadModeSingle, 1024, false},
		{"clone", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}),
			Crtc(kCrtcB, 0, 0, k1024At60, {kOutputB})},
			XCB_RANDR_ROTATION_ROTATE_0, kHeadModeClone, 1024, false},
		{"clone on one CRTC", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA, kOutputB}),
			Crtc(kCrtcB, 0, 0, 0, {})}, XCB_RANDR_ROTATION_ROTATE_0, kHeadModeClone, 1024, false},
		{"dual", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}),
			Crtc(kCrtcB, 1024, 0, k1024At60, {kOutputB})},
			XCB_RANDR_ROTATION_ROTATE_0, kHeadModeDual, 2048, false},
		{"switch", {Crtc(kCrtcA, 1024, 0, k1024At60, {kOutputA}),
			Crtc(kCrtcB, 0, 0, k1024At60, {kOutputB})},
			XCB_RANDR_ROTATION_ROTATE_0, kHeadModeSwitch, 2048, false},
		{"stacked", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}),
			Crtc(kCrtcB, 0, 768, k1024At60, {kOutputB})},
			XCB_RANDR_ROTATION_ROTATE_0, kHeadModeSingle, 1024, true},
		{"sizes differ", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}),
			Crtc(kCrtcB, 1024, 0, k800At60, {kOutputB})},
			XCB_RANDR_ROTATION_ROTATE_0, kHeadModeSingle, 1024, true},
		{"rotated", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}), Crtc(kCrtcB, 0, 0, 0, {})},
			XCB_RANDR_ROTATION_ROTATE_90, kHeadModeSingle, 1024, true},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		RandrScreen screen = TwoOutputs();
		screen.layout.crtcs = test.crtcs;
		screen.layout.crtcs[0].rotation = test.rotation;
		screen.outputs[1].crtc = test.crtcs[1].mode != 0 ? xcb_randr_crtc_t(kCrtcB) : 0;
		std::string oddity;
		display_mode mode = OutputCurrentMode(OutputScreenOf(screen), &oddity);
		EXPECT_EQ(mode.flags & kHeadModeMask, test.headMode);
		EXPECT_EQ(mode.virtual_width, test.virtualWidth);
		EXPECT_EQ(mode.timing.h_display, 1024);
		EXPECT_EQ(!oddity.empty(), test.odd) << oddity;
	}
}


TEST(RandrOutputLayout, ProposalsFollowTheRulesOfASet)
{
	RandrScreen screen = TwoOutputs();
	display_mode at60 = ListedMode(screen, k1024At60);
	display_mode at75 = ListedMode(screen, k1024At75);
	auto with = [](display_mode mode, auto change) {
		change(mode);
		return mode;
	};
	struct Case {
		const char* name;
		display_mode target;
		bool limited;			// the limits allow 60 Hz only, else target as both limits
		bool tvConnector;
		status_t status;
		uint32 clockKHz;
		uint32 flags;			// head mode, second head and TV bits after the proposal
		uint16 virtualWidth;
	};
	const Case cases[] = {
		{"listed", at60, false, false, B_OK, 65000, kSecondHeadAvailable, 1024},
		{"nearest refresh", with(at75, [](display_mode& m) { m.timing.pixel_clock = 77000; }),
			false, false, B_OK, 78750, kSecondHeadAvailable, 1024},
		{"within the limits", at75, true, false, B_OK, 65000, kSecondHeadAvailable, 1024},
		{"another depth", with(at60, [](display_mode& m) { m.space = B_RGB16; }), false, false,
			B_ERROR, 65000, 0, 1024},
		{"an unlisted size", with(at60, [](display_mode& m) { m.timing.h_display = 1100; }),
			false, false, B_ERROR, 65000, 0, 1024},
		{"dual", with(at60, [](display_mode& m) {
			m.flags = kHeadModeDual;
			m.virtual_width = 2048;
		}), false, false, B_OK, 65000, kHeadModeDual | kSecondHeadAvailable, 2048},
		{"dual too narrow", with(at60, [](display_mode& m) { m.flags = kHeadModeDual; }), false,
			false, B_ERROR, 65000, kHeadModeDual | kSecondHeadAvailable, 1024},
		{"no second head", with(ListedMode(screen, k1280At60), [](display_mode& m) {
			m.flags = kHeadModeDual;
			m.virtual_width = 2560;
		}), false, false, B_OK, 108000, 0, 1280},
		{"TV without a connector", with(at60, [](display_mode& m) {
			m.flags = kTvStandardNtsc | kTvSupported;
		}), false, false, B_ERROR, 65000, kTvStandardNtsc | kSecondHeadAvailable, 1024},
		{"TV on a connector", with(at60, [](display_mode& m) { m.flags = kTvStandardPal; }),
			false, true, B_OK, 65000,
			kTvStandardPal | kTvSupported | kTvOnPrimary | kSecondHeadAvailable, 1024},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		RandrScreen probed = screen;
		probed.outputs[0].tv = test.tvConnector;
		display_mode target = test.target;
		display_mode low = test.limited ? at60 : test.target;
		display_mode high = low;
		if (test.limited)
			high.timing.pixel_clock = 70000;
		std::string reason;
		EXPECT_EQ(ProposeOutputMode(OutputScreenOf(probed), &target, &low, &high, &reason), test.status);
		EXPECT_EQ(reason.empty(), test.status == B_OK) << reason;
		EXPECT_EQ(target.flags, test.flags);
		if (test.status == B_OK) {
			EXPECT_EQ(target.timing.pixel_clock, test.clockKHz);
			EXPECT_EQ(target.virtual_width, test.virtualWidth);
		}
	}
}


TEST(RandrOutputLayout, ALayoutShowsExactlyTheModeOrIsRefused)
{
	RandrScreen screen = TwoOutputs();
	display_mode mode = ListedMode(screen, k800At60);
	mode.flags = kHeadModeSwitch | kSecondHeadAvailable;
	mode.virtual_width = 1600;
	RandrLayout layout;
	std::string reason;
	ASSERT_EQ(LayoutFor(screen, mode, &layout, &reason), B_OK) << reason;
	EXPECT_EQ(layout.width, 1600);
	EXPECT_EQ(layout.height, 600);
	ASSERT_EQ(layout.crtcs.size(), 2u);
	EXPECT_EQ(layout.crtcs[0], Crtc(kCrtcA, 800, 0, k800At60, {kOutputA}));
	EXPECT_EQ(layout.crtcs[1], Crtc(kCrtcB, 0, 0, k800At60, {kOutputB}));

	mode = ListedMode(screen, k1280At60);
	mode.flags = kHeadModeDual;
	mode.virtual_width = 2560;
	EXPECT_EQ(LayoutFor(screen, mode, &layout, &reason), B_ERROR);
	EXPECT_NE(reason.find("second"), std::string::npos) << reason;
}



// Output C is lit beside the two heads on a CRTC of its own. A set keeps it as it is and makes
// the screen as large as it takes to hold it; only where the server's largest screen cannot
// (a server that says it allows less than it shows) is it moved or turned off, and said so.
TEST(RandrOutputLayout, ASetKeepsEveryOtherOutputAndTheScreenHoldsIt)
{
	constexpr uint16 kLeft = XCB_RANDR_ROTATION_ROTATE_90;
	struct Case {
		const char* name;
		xcb_randr_mode_t mode;
		uint32 headMode;
		uint16 rotation;
		uint16 maxWidth;
		uint16 maxHeight;
		int16 x, y;		// where C is afterwards; (-1, -1) for off
		uint16 width, height;
		const char* moved;
	};
	const Case cases[] = {
		{"single, smaller than before", k800At60, kHeadModeSingle, 0, 4096, 4096, 2048, 100,
			2848, 700, ""},
		{"dual, as before", k1024At60, kHeadModeDual, 0, 4096, 4096, 2048, 100, 2848, 768, ""},
		{"turned", k800At60, kHeadModeSingle, kLeft, 4096, 4096, 2048, 100, 2648, 900, ""},
		{"too far right", k800At60, kHeadModeSingle, 0, 2400, 4096, 1600, 100, 2400, 700,
			"C moved to 1600+100"},
		{"too tall", k800At60, kHeadModeSingle, kLeft, 4096, 700, -1, -1, 800, 600,
			"C turned off"},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		RandrScreen screen = TwoOutputs();
		RandrOutput c = screen.outputs[1];
		c.id = kOutputC;
		c.name = "C";
		c.crtc = kCrtcC;
		c.crtcs = {kCrtcC};
		screen.outputs.push_back(c);
		screen.maxWidth = test.maxWidth;
		screen.maxHeight = test.maxHeight;
		RandrCrtc other = Crtc(kCrtcC, 2048, 100, k800At60, {kOutputC});
		other.rotation = test.rotation == 0 ? uint16(XCB_RANDR_ROTATION_ROTATE_0) : test.rotation;
		screen.layout.crtcs = {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}),
			Crtc(kCrtcB, 1024, 0, k1024At60, {kOutputB}), other};
		screen.layout.width = 2848;
		screen.layout.height = 900;
		display_mode mode = ListedMode(screen, test.mode);
		mode.flags = test.headMode | kSecondHeadAvailable;
		if (test.headMode == kHeadModeDual)
			mode.virtual_width = uint16(2 * mode.timing.h_display);
		RandrLayout layout;
		std::string reason;
		std::string moved;
		ASSERT_EQ(LayoutFor(screen, mode, &layout, &reason, &moved), B_OK) << reason;
		RandrCrtc kept = other;
		if (test.x < 0)
			kept = Crtc(kCrtcC, 0, 0, 0, {});
		else {
			kept.x = test.x;
			kept.y = test.y;
		}
		ASSERT_EQ(layout.crtcs.size(), 3u);
		EXPECT_EQ(layout.crtcs[2], kept);
		EXPECT_EQ(layout.width, test.width);
		EXPECT_EQ(layout.height, test.height);
		EXPECT_EQ(moved.empty(), test.moved[0] == '\0') << moved;
		EXPECT_NE(moved.find(test.moved), std::string::npos) << moved;
	}
}



// The way back is the layout read, so reading a screen and making its CRTCs again must give
// the very CRTCs it had, two outputs on one CRTC and turned or flipped ones included; what
// the screen cannot show is refused with its reason.
TEST(RandrOutputLayout, ALayoutReadComesBackAsTheCrtcsItWasReadFrom)
{
	const uint16 flipped = XCB_RANDR_ROTATION_ROTATE_90 | XCB_RANDR_ROTATION_REFLECT_X;
	const struct {
		const char* name;
		std::vector<RandrCrtc> crtcs;
		uint16 rotation;
	} cases[] = {
		{"one head", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}), Crtc(kCrtcB, 0, 0, 0, {})},
			XCB_RANDR_ROTATION_ROTATE_0},
		{"clone on one CRTC", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA, kOutputB}),
			Crtc(kCrtcB, 0, 0, 0, {})}, XCB_RANDR_ROTATION_ROTATE_0},
		{"two sizes side by side, the primary turned", {Crtc(kCrtcA, 0, 0, k1024At60, {kOutputA}),
			Crtc(kCrtcB, 1024, 0, k800At60, {kOutputB})}, XCB_RANDR_ROTATION_ROTATE_270},
		{"turned and flipped", {Crtc(kCrtcA, 0, 0, k1024At75, {kOutputA}),
			Crtc(kCrtcB, 0, 0, 0, {})}, flipped},
	};
	for (const auto& test : cases) {
		SCOPED_TRACE(test.name);
		RandrScreen screen = TwoOutputs();
		screen.layout.crtcs = test.crtcs;
		screen.layout.crtcs[0].rotation = test.rotation;
		RandrLayout made;
		std::string reason;
		ASSERT_EQ(RandrLayoutOf(screen, OutputScreenOf(screen).layout, &made, &reason), B_OK)
			<< reason;
		EXPECT_EQ(made, screen.layout);
	}

	RandrScreen screen = TwoOutputs();
	OutputLayout layout = OutputScreenOf(screen).layout;
	const struct {
		const char* name;
		void (*change)(OutputLayout*);
		const char* reason;
	} refused[] = {
		{"an output not connected", [](OutputLayout* l) { l->heads[0].name = "C"; },
			"no output C"},
		{"a mode the output lacks", [](OutputLayout* l) { l->heads[1] = l->heads[0];
			l->heads[1].name = "B"; l->heads[1].mode = OutputModeOf(
				Info(k1280At60, 1280, 1024, 108000000, 1688, 1066)); },
			"B has no mode of 1280x1024"},
	};
	for (const auto& test : refused) {
		SCOPED_TRACE(test.name);
		OutputLayout asked = layout;
		test.change(&asked);
		RandrLayout made;
		std::string reason;
		EXPECT_EQ(RandrLayoutOf(screen, asked, &made, &reason), B_ERROR);
		EXPECT_NE(reason.find(test.reason), std::string::npos) << reason;
	}
}

}	// namespace BPrivate
