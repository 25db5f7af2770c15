// Draws every element of the look into one picture, a mock-up of the settings window with an
// open menu, alerts and window decorations, and writes it as a PNG under the build folder, so
// that a person can look at the look. The test itself checks that the picture was written
// and that the elements left their marks where they were drawn.
#include "render/Look.h"
#include "render/LookColors.h"
#include "render/PngWriter.h"
#include "render/ScreenImage.h"
#include "render/ScreenOverlays.h"
#include "render/TextMetrics.h"

#include "support/ModeFlags.h"

#include <GraphicsDefs.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace BPrivate {
namespace {

// Builds two pictures from the look's drawing functions and writes each as a PNG. The Draw helpers
// nest through InView, so each places its elements in the coordinates of the view around it, and
// later drawing covers earlier. The first test paints windows, a menu and alerts straight onto one
// desktop and probes two pixels. The second paints a desktop, reduces its colours, splits it into
// heads, draws the overlays on them and lays them out as one screen.
const rgb_color kDesktop = {51, 102, 152, 255};


// Draws as a view does: origin at the frame's top-left, clipped to its bounds.
void
InView(Painter& painter, BRect frame, const std::function<void(BRect bounds)>& draw)
{
	// A BRect includes both edges and its Width is right minus left: a frame from 25 to 100 gives
	// bounds from 0 to 75, which are 76 pixels.
	BRect bounds(0, 0, frame.Width(), frame.Height());
	painter.PushState();
	// The origin moves before the clip is set, because bounds are in the view's own coordinates.
	// PopState takes both back, so sibling views do not affect each other.
	painter.Translate(frame.LeftTop());
	painter.ClipTo(bounds);
	draw(bounds);
	painter.PopState();
}


// A stand-in picture for the picture panel: two screens in a gradient.
std::vector<uint32>
Picture(int32 width, int32 height)
{
	std::vector<uint32> pixels(size_t(width) * size_t(height));
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			// Multiplying before dividing keeps the gradient in integers: at width 70, red runs
			// from 40 at x = 0 to 40 + 5520 / 70 = 118 at x = 69.
			uint32 red = uint32(40 + 80 * x / width);
			uint32 green = uint32(60 + 100 * y / height);
			// The top byte stays 0; the painter draws such bitmaps opaque all the same.
			pixels[size_t(y) * width + x] = (red << 16) | (green << 8) | 170;
		}
	}
	return pixels;
}


void
DrawRadios(Painter& painter)
{
	const char* labels[] = {"Single Head", "Clone Head", "Dual Head", "Switch Head"};
	float height = RadioButtonPreferredHeight();
	for (int32 i = 0; i < 4; i++) {
		// Rows start 18 pixels apart, at 3, 21, 39 and 57. The - 1 makes the inclusive frame
		// exactly height pixels tall.
		BRect frame(200, 3 + 18 * i, 330, 3 + 18 * i + height - 1);
		RadioLook look;
		// "Dual Head" is both on and focused, "Switch Head" is disabled, and the first two stay
		// plain.
		look.on = i == 2;
		look.focused = i == 2;
		look.enabled = i != 3;
		InView(painter, frame, [&](BRect bounds) {
			DrawRadioButton(painter, bounds, labels[i], look);
		});
	}
}


void
DrawMenuFields(Painter& painter)
{
	const char* labels[] = {"Resolution:", "Refresh:", "Depth:"};
	const char* shown[] = {"1024x768", "60.0 Hz", "32 Bits/Pixel"};
	// One divider, taken from "Resolution:", serves all three fields so that their values line up.
	float divider = std::ceil(PlainStringWidth("Resolution:")) + 2;
	float height = MenuFieldPreferredHeight();
	for (int32 i = 0; i < 3; i++) {
		BRect frame(10, 5 + 25 * i, 200, 5 + 25 * i + height - 1);
		MenuFieldLook look;
		look.open = i == 0;
		InView(painter, frame, [&](BRect bounds) {
			DrawMenuField(painter, bounds, divider, labels[i], shown[i], look);
		});
	}
}


void
DrawButtons(Painter& painter)
{
	const char* labels[] = {"test", "use", "save"};
	float height = ButtonPreferredHeight();
	for (int32 i = 0; i < 3; i++) {
		BRect frame(25 + 95 * i, 9, 100 + 95 * i, 9 + height - 1);
		ButtonLook look;
		look.focused = i == 0;
		InView(painter, frame, [&](BRect bounds) {
			DrawButton(painter, bounds, labels[i], look);
		});
	}
}


// The content rect leaves out the decoration, whose tab lies above it, so the caller must keep
// room there: with the content's top at 50, the gallery test finds the tab at y = 40.
void
DrawSettingsWindow(Painter& painter, BRect content, const std::vector<uint32>& picture)
{
	DrawWindowDecoration(painter, content, "Bivisor Setup", DecorationLook());
	InView(painter, content, [&](BRect bounds) {
		DrawPanel(painter, bounds);
		std::vector<MenuItemLook> titles = {{"File"}, {"Output"}, {"TV head"}};
		InView(painter, BRect(0, 0, bounds.right, MenuBarHeight() - 1), [&](BRect bar) {
			// Index 1 is "Output", the title under which the gallery test opens its menu.
			DrawMenuBar(painter, bar, titles, 1);
		});
		InView(painter, BRect(0, 20, 139, 145), [&](BRect box) {
			// The box is 140 x 126 pixels, so the 70 x 50 picture fits twice across and about two
			// and a half times down. A row is 70 pixels of 4 bytes, 280 in all. The border comes
			// after the tiles, which would cover it.
			painter.TileBitmap(BitmapBits{picture.data(), 70, 50, 280}, box, BPoint(0, 0),
				B_TILE_BITMAP);
			DrawBoxBorder(painter, box, B_FANCY_BORDER);
		});
		// This panel starts at column 138, inside the picture box that ends at 139, so it has to
		// be drawn after that box to show its left border.
		InView(painter, BRect(138, 20, 455, 100), [&](BRect box) {
			DrawPanel(painter, box);
			DrawBoxBorder(painter, box, B_FANCY_BORDER);
			DrawMenuFields(painter);
			DrawRadios(painter);
		});
		InView(painter, BRect(139, 100, 456, 145), [&](BRect box) {
			DrawPanel(painter, box);
			DrawBoxBorder(painter, box, B_FANCY_BORDER);
			DrawButtons(painter);
		});
	});
}


void
DrawOpenMenu(Painter& painter, BPoint where)
{
	// After the label, a true second value makes a separator and a false third one disables the
	// item.
	std::vector<MenuItemLook> items = {{"Monitor", false, true, true}, {"TV PAL desktop"},
		{"TV NTSC desktop"}, {"", true}, {"TV PAL video", false, false},
		{"TV NTSC video", false, false}};
	// Index 1 highlights "TV PAL desktop".
	DrawMenu(painter, where, MeasureMenu(items, 0), 1);
}


// Buttons are placed from the right edge leftwards, so the last one in the list ends up rightmost,
// and it is the default button.
void
DrawAlert(Painter& painter, BRect content, alert_type type, const char* text,
	const std::vector<const char*>& buttons)
{
	DecorationLook decoration;
	decoration.hasTab = false;
	DrawWindowDecoration(painter, content, "", decoration);
	InView(painter, content, [&](BRect bounds) {
		DrawAlertBackground(painter, bounds, type);
		DrawAlertText(painter, AlertTextFrame(bounds), text);
		float height = ButtonPreferredHeight();
		float right = bounds.right - 10;
		// The index is compared before it is decremented, so the unsigned loop ends after 0 and an
		// empty list draws no button.
		for (size_t i = buttons.size(); i-- > 0;) {
			bool last = i + 1 == buttons.size();
			// The default button's frame also has to hold its ring, on the left and right here and
			// above and below through grow. Its body thus stays level with the plain buttons.
			float width = ButtonPreferredWidth(buttons[i]) + (last ? 2 * kDefaultButtonRing : 0);
			float grow = last ? kDefaultButtonRing : 0;
			// The + 1 terms allow for inclusive edges: with a bottom of 89 and a height of 24, a
			// plain button runs from 89 - 10 - 24 + 1 = 56 to 79, which is 24 rows.
			BRect frame(right - width + 1, bounds.bottom - 10 - height + 1 - grow, right,
				bounds.bottom - 10 + grow);
			ButtonLook look;
			look.isDefault = last;
			InView(painter, frame, [&](BRect button) {
				DrawButton(painter, button, buttons[i], look);
			});
			// The next button ends 10 pixels left of this one's first column, which leaves 9
			// columns free between them.
			right = frame.left - 10;
		}
	});
}


void
DrawStateSamples(Painter& painter, BRect content)
{
	DecorationLook inactive;
	inactive.active = false;
	DrawWindowDecoration(painter, content, "Controls", inactive);
	InView(painter, content, [&](BRect bounds) {
		DrawPanel(painter, bounds);
		const char* labels[] = {"Normal", "Pressed", "Focused", "Disabled"};
		float height = ButtonPreferredHeight();
		for (int32 i = 0; i < 4; i++) {
			ButtonLook look;
			look.pressed = i == 1;
			look.focused = i == 2;
			look.enabled = i != 3;
			InView(painter, BRect(10 + 85 * i, 10, 85 + 85 * i, 10 + height - 1),
				[&](BRect button) { DrawButton(painter, button, labels[i], look); });
		}
		for (int32 i = 0; i < 4; i++) {
			RadioLook look;
			// The radios borrow the buttons' captions but show states of their own: pressed and
			// off, on, disabled and off, disabled and on.
			look.on = i % 2 == 1;
			look.enabled = i < 2;
			look.pressed = i == 0;
			BRect frame(10 + 85 * i, 45, 90 + 85 * i, 45 + RadioButtonPreferredHeight() - 1);
			InView(painter, frame,
				[&](BRect radio) { DrawRadioButton(painter, radio, labels[i], look); });
		}
		InView(painter, BRect(10, 75, 180, 75 + MenuFieldPreferredHeight() - 1), [&](BRect field) {
			MenuFieldLook look;
			look.enabled = false;
			DrawMenuField(painter, field, 50, "Depth:", "8  Bits/Pixel", look);
		});
		InView(painter, BRect(200, 72, 340, 100), [&](BRect box) {
			DrawBoxBorder(painter, box, B_PLAIN_BORDER);
		});
	});
}


TEST(GalleryTest, DrawsEveryElementOfTheLook)
{
	Pixmap desktop(1000, 560, 0);
	Painter painter(&desktop);
	ASSERT_EQ(painter.InitCheck(), B_OK);
	painter.SetHighColor(kDesktop);
	painter.FillRect(BRect(0, 0, 999, 559));

	std::vector<uint32> picture = Picture(70, 50);
	BRect settings(40, 50, 494, 190);
	DrawSettingsWindow(painter, settings, picture);
	// The x skips the width of "File" and some spacing to reach the second title; the y is the
	// first row below the menu bar, whose last row is MenuBarHeight() - 1.
	DrawOpenMenu(painter, BPoint(settings.left + 2 + std::ceil(PlainStringWidth("File")) + 16,
		settings.top + MenuBarHeight()));
	DrawStateSamples(painter, BRect(560, 50, 940, 160));
	DrawAlert(painter, BRect(40, 300, 399, 389), B_WARNING_ALERT,
		"Failed to get screen information", {"Quit"});
	DrawAlert(painter, BRect(460, 300, 859, 409), B_INFO_ALERT,
		"Bivisor Setup lets you set the resolution, refresh rate, colour depth and head mode "
		"of a dual-head card, and the output to a TV.", {"Cancel", "OK"});
	DrawAlert(painter, BRect(40, 440, 399, 519), B_STOP_ALERT, "The mode could not be set.",
		{"OK"});

	std::string path = std::string(BIVISOR_BINARY_DIR) + "/render-gallery.png";
	std::string error;
	ASSERT_EQ(WritePng(desktop, path.c_str(), &error), B_OK) << error;
	printf("gallery: %s\n", path.c_str());

	// The tab is yellow and the panel gray where they were drawn.
	EXPECT_EQ(desktop.Row(int32(settings.top) - 10)[int32(settings.left) + 80] & 0xffffff,
		0xffcb00u);
	// This is column 3 of the button panel, which starts at 139, and well left of the first button
	// at 25, so nothing but the panel's face is there. The mask drops the alpha byte.
	EXPECT_EQ(desktop.Row(int32(settings.bottom) - 3)[int32(settings.left) + 142] & 0xffffff,
		0xd8d8d8u);
}

// The screen as presented: a dual-head desktop in 16-bit depth, the TV on the secondary head
// with its badge, the note after the mode change on the primary, and a third head that cannot
// sync, side by side as a presentation window shows them.
TEST(GalleryTest, DrawsTheHeadsAsTheCardShowsThem)
{
	Pixmap desktop(1280, 480, 0);
	Painter painter(&desktop);
	painter.SetHighColor(kDesktop);
	painter.FillRect(BRect(0, 0, 1279, 479));
	std::vector<uint32> picture = Picture(70, 50);
	// The window crosses the boundary between the heads at x = 640: 180 of its columns fall on the
	// first head and 275 on the second.
	DrawSettingsWindow(painter, BRect(460, 150, 914, 290), picture);
	// The reduction comes before the split and the overlays, so the note and the badge keep their
	// full colours.
	ReduceToColorSpace(&desktop, B_RGB16);

	std::vector<Pixmap> heads = SplitHeads(desktop, kHeadModeDual, 640, 480);
	ASSERT_EQ(heads.size(), 2u);
	DrawMonitorNote(&heads[0], "1280x480 60.0 Hz");
	DrawTvBadge(&heads[1], "PAL");
	Pixmap silent(640, 480);
	DrawOutOfRange(&silent);
	heads.push_back(silent);
	Pixmap screen = LayOutHeads(heads, 8);

	std::string path = std::string(BIVISOR_BINARY_DIR) + "/render-screens.png";
	std::string error;
	ASSERT_EQ(WritePng(screen, path.c_str(), &error), B_OK) << error;
	printf("screens: %s\n", path.c_str());
}

}	// namespace
}	// namespace BPrivate
