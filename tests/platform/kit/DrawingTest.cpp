// Windows draw their views into a backing store and hand each finished frame to the server:
// these tests read the published pixels where the look puts something that matters, and check
// that a new frame is published exactly when something changed.
#include "FakePlatform.h"
#include "MessageLog.h"

#include "render/Look.h"
#include "render/LookColors.h"
#include "render/PngWriter.h"

#include <AppDefs.h>
#include <Application.h>
#include <Bitmap.h>
#include <Box.h>
#include <Button.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stands outside the anonymous
// namespace; a failed colour comparison then prints like (200, 0, 0). The int casts keep the
// byte-sized channels from being streamed as characters.
void
PrintTo(const rgb_color& color, std::ostream* stream)
{
	*stream << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue)
		<< ")";
}

namespace {

using BPrivate::FakePlatform;
using BPrivate::InstallFakePlatform;
using BPrivate::Pixmap;

const rgb_color kRed = {200, 0, 0, 255};
const rgb_color kGreen = {0, 160, 0, 255};
const rgb_color kBlue = {0, 0, 200, 255};
const int32 kPictureWidth = 7;
const int32 kPictureHeight = 5;


// Unpacks red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0xC80000 becomes
// kRed. Alpha is always set to 255, which leaves comparisons with the opaque constants to the
// colour alone. The coordinates must lie inside the pixmap, as nothing here checks them.
rgb_color
PixelAt(const Pixmap& pixmap, int32 x, int32 y)
{
	uint32 value = pixmap.Row(y)[x];
	return rgb_color{uint8(value >> 16), uint8(value >> 8), uint8(value), 255};
}


// A picture whose every pixel differs from its neighbours, so a repeat is unmistakable.
rgb_color
PictureColor(int32 x, int32 y)
{
	// Over the 7 by 5 picture green runs from 40 to 200 and blue from 30 to 210, so neither
	// channel wraps. Pixel (3, 2) is (90, 120, 120). Red stays 90, which none of the plain test
	// colours has.
	return rgb_color{90, uint8(40 + 40 * y), uint8(30 + 30 * x), 255};
}


// The caller owns the bitmap returned.
BBitmap*
Picture()
{
	// BRect edges are inclusive, so a picture 7 pixels wide ends at column 6.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, kPictureWidth - 1, kPictureHeight - 1), B_RGB32);
	for (int32 y = 0; y < kPictureHeight; y++) {
		// Rows are stepped by BytesPerRow() and not by 4 * width, because a bitmap's rows may be
		// padded.
		uint8* row = static_cast<uint8*>(bitmap->Bits()) + y * bitmap->BytesPerRow();
		for (int32 x = 0; x < kPictureWidth; x++) {
			rgb_color color = PictureColor(x, y);
			// B_RGB32 keeps blue in the lowest byte; the fourth byte is left as it is.
			row[4 * x] = color.blue;
			row[4 * x + 1] = color.green;
			row[4 * x + 2] = color.red;
		}
	}
	return bitmap;
}


// Draws with the platform's calls, and keeps where its pen ended.
class PaintView : public BView {
public:
	PaintView(BRect frame)
		:
		BView(frame, "paint", B_FOLLOW_NONE, B_WILL_DRAW),
		fPicture(Picture())
	{
	}

	// Draw() uses the picture each time the view is redrawn, so it has to live as long as the
	// view.
	~PaintView() override { delete fPicture; }

	void Draw(BRect) override
	{
		SetHighColor(kRed);
		// Both edges count: this fills the 4 by 4 pixels from (2, 2) to (5, 5).
		FillRect(BRect(2, 2, 5, 5));
		MovePenTo(0, 10);
		// Runs from the pen at (0, 10) to (9, 10) with both end pixels drawn; the test reads both.
		StrokeLine(BPoint(9, 10));
		DrawBitmap(fPicture, BPoint(12, 0));
		// Source and target are both 2 by 2, so nothing is scaled: picture pixel (1, 1) lands on
		// (12, 8) and (2, 2) on (13, 9).
		DrawBitmap(fPicture, BRect(1, 1, 2, 2), BRect(12, 8, 13, 9));
	}

	BBitmap* fPicture;
};


class DrawingWindow : public BWindow {
public:
	// The frame makes a content area of 200 by 80 pixels. The tests give positions relative to its
	// top-left corner, not to the screen.
	DrawingWindow(MessageLog* log)
		:
		BWindow(BRect(100, 100, 299, 179), "drawing", B_TITLED_WINDOW, 0),
		fLog(log)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'GROW') {
			// All steps run within one handler, so the window's lock is not given up by the
			// handler between them.
			for (int32 step = 0; step < 138; step++)
				ResizeBy(1, 0);
		}
		// Logged after the resizing, so a test that has waited for 'GROW' knows that every step
		// has been made.
		fLog->Add(message->what);
	}

	MessageLog* fLog;
};


class DrawingTest : public testing::Test {
protected:
	// Members are initialised in this order: the fake has to be installed before the application
	// is made, and the application and log must exist before the window.
	FakePlatform& fPlatform = InstallFakePlatform();
	BApplication fApplication{"application/x-vnd.Test-Kit"};
	MessageLog fLog;
	DrawingWindow* fWindow = new DrawingWindow(&fLog);
	int32 fToken = -1;

	~DrawingTest() override
	{
		// Quit() has to be called with the window locked. It runs in the destructor's body, while
		// the log and the application that the window uses are still alive.
		if (fWindow->Lock())
			fWindow->Quit();
	}

	void Show()
	{
		fWindow->Show();
		// The fake server is shared by the tests of this binary, so the window just shown is
		// looked up as the newest one.
		fToken = fPlatform.fServer.NewestOfKind("window");
		// The first frame may arrive after the window is registered; the pixel tests dereference
		// Contents(), so it must not be null from here on.
		ASSERT_TRUE(fPlatform.fServer.WaitFor([&] { return Contents() != nullptr; }));
	}

	// The shared pointer keeps this frame readable even after the window has published a newer
	// one.
	std::shared_ptr<const Pixmap> Contents()
	{
		return fPlatform.fServer.StateOf(fToken).contents;
	}

	size_t CountContents() { return fPlatform.fServer.ContentsOf(fToken).size(); }

	// Runs a change with the window locked; its unlock publishes whatever it caused.
	void Change(const std::function<void()>& change)
	{
		ASSERT_TRUE(fWindow->Lock());
		change();
		fWindow->Unlock();
	}

	// Reads the newest frame; x and y are relative to the window's content area.
	rgb_color Pixel(int32 x, int32 y) { return PixelAt(*Contents(), x, y); }
};


struct BorderCase {
	border_style style;
	rgb_color outer;		// the top-left pixel
	rgb_color inner;		// one pixel in from it
	rgb_color opposite;		// the bottom-right pixel
};


TEST_F(DrawingTest, BoxBorderIsDrawnOnTheBoxEdgeInItsStyle)
{
	// The fancy border is a shadow line with a light line inside it, so its bottom-right pixel is
	// light. The plain one is light at the top left and dark at the bottom right, with the panel
	// colour directly inside.
	const BorderCase cases[] = {
		{B_FANCY_BORDER, BPrivate::kBevelShadow, BPrivate::kBevelLight, BPrivate::kBevelLight},
		{B_PLAIN_BORDER, BPrivate::kBevelLight, BPrivate::kPanelColor, BPrivate::kBevelShadow},
		{B_NO_BORDER, BPrivate::kPanelColor, BPrivate::kPanelColor, BPrivate::kPanelColor},
	};
	Show();
	for (const BorderCase& test : cases) {
		BBox* box = nullptr;
		Change([&] {
			box = new BBox(BRect(10, 10, 59, 39), "box", B_FOLLOW_LEFT | B_FOLLOW_TOP,
				B_WILL_DRAW, test.style);
			fWindow->AddChild(box);
		});
		EXPECT_EQ(Pixel(10, 10), test.outer) << test.style;
		EXPECT_EQ(Pixel(11, 11), test.inner) << test.style;
		EXPECT_EQ(Pixel(59, 39), test.opposite) << test.style;
		// Each case needs the place empty, or the earlier box would still be there under the new
		// one. RemoveSelf() hands the box back, so the test deletes it.
		Change([&] {
			box->RemoveSelf();
			delete box;
		});
	}
}


struct RadioCase {
	bool on;
	bool enabled;
	rgb_color centre;
};


// The look's circle is 13 pixels across, at the left, centred on the button's height.
TEST_F(DrawingTest, RadioButtonShowsItsDotOnlyWhenOn)
{
	// An off button shows the circle's own filling at the centre: white when enabled, the panel
	// colour when disabled.
	const RadioCase cases[] = {
		{true, true, BPrivate::kRadioDot},
		{false, true, BPrivate::kWhiteColor},
		{true, false, BPrivate::kDisabledLabel},
		{false, false, BPrivate::kPanelColor},
	};
	BRadioButton* radio = new BRadioButton(BRect(20, 10, 150, 15), "radio", "Dual Head", NULL);
	fWindow->AddChild(radio);
	Show();
	// Height() is one less than the number of pixels, hence the + 1. A button 18 pixels high would
	// give floor(2.5) = 2 for the circle's top and row 8 for its centre, since the middle of 13
	// pixels is 6 from either end.
	float top = std::floor((radio->Bounds().Height() + 1 - 13) / 2);
	BPoint centre = radio->Frame().LeftTop() + BPoint(6, top + 6);
	for (const RadioCase& test : cases) {
		Change([&] {
			radio->SetValue(test.on ? B_CONTROL_ON : B_CONTROL_OFF);
			radio->SetEnabled(test.enabled);
		});
		EXPECT_EQ(Pixel(centre.x, centre.y), test.centre) << test.on << test.enabled;
	}
}


// The window is not shown here: only the frames are tested, and they must be right before anything
// is drawn.
TEST_F(DrawingTest, ControlsTakeTheSizeTheLookDrawsThemIn)
{
	BRadioButton* radio = new BRadioButton(BRect(200, 3, 330, 8), "radio", "Single Head",
		NULL);
	// The frame passed in is 6 pixels high. The constructor keeps its top, left and right and
	// moves the bottom to the preferred height; the - 1 is for the inclusive edge.
	EXPECT_EQ(radio->Frame(), BRect(200, 3, 330, 3 + BPrivate::RadioButtonPreferredHeight() - 1));
	BButton* button = new BButton(BRect(25, 10, 100, 30), "button", "test", NULL);
	fWindow->AddChild(radio);
	fWindow->AddChild(button);
	float ring = BPrivate::kDefaultButtonRing;
	button->MakeDefault(true);
	// Being the default adds the ring on all four sides, so the button's own face stays where it
	// was; giving it up must restore the exact frame.
	EXPECT_EQ(button->Frame(), BRect(25 - ring, 10 - ring, 100 + ring, 30 + ring));
	button->MakeDefault(false);
	EXPECT_EQ(button->Frame(), BRect(25, 10, 100, 30));
}


struct TileCase {
	uint32 options;
	bool repeatsAcross;
	bool repeatsDown;
};


TEST_F(DrawingTest, ViewBitmapIsTiledFromTheTopLeftAsItsOptionsSay)
{
	const TileCase cases[] = {
		{B_TILE_BITMAP, true, true},
		{B_TILE_BITMAP_X, true, false},
		{B_TILE_BITMAP_Y, false, true},
		{0, false, false},
	};
	// At 40 by 30 pixels the view has room for repeats of the 7 by 5 picture both ways, and its
	// green shows wherever no picture is drawn.
	BView* view = new BView(BRect(20, 20, 59, 49), "pictures", B_FOLLOW_NONE, B_WILL_DRAW);
	view->SetViewColor(kGreen);
	fWindow->AddChild(view);
	BBitmap* picture = Picture();
	Show();
	for (const TileCase& test : cases) {
		Change([&] { view->SetViewBitmap(picture, B_FOLLOW_LEFT | B_FOLLOW_TOP, test.options); });
		rgb_color first = PictureColor(0, 0);
		EXPECT_EQ(Pixel(20, 20), first) << test.options;
		EXPECT_EQ(Pixel(20 + 3, 20 + 2), PictureColor(3, 2)) << test.options;
		// Column 27 is the first one past the picture: it starts a repeat or shows the view
		// colour.
		EXPECT_EQ(Pixel(20 + kPictureWidth, 20), test.repeatsAcross ? first : kGreen)
			<< test.options;
		EXPECT_EQ(Pixel(20, 20 + kPictureHeight), test.repeatsDown ? first : kGreen)
			<< test.options;
	}
	delete picture;
}


TEST_F(DrawingTest, ViewBitmapTiedToTheRightEdgeMovesWithItAsTheViewGrows)
{
	BView* view = new BView(BRect(20, 20, 59, 49), "pictures", B_FOLLOW_NONE, B_WILL_DRAW);
	view->SetViewColor(kGreen);
	BBitmap* picture = Picture();
	view->SetViewBitmap(picture, B_FOLLOW_RIGHT | B_FOLLOW_TOP, 0);
	// Deleted before the view has drawn at all, so the pixels below are right only if the view
	// does not depend on the caller's bitmap.
	delete picture;
	fWindow->AddChild(view);
	Show();
	EXPECT_EQ(Pixel(20, 20), PictureColor(0, 0));
	// The picture keeps its distance from the right edge: 10 more pixels of width move it from
	// column 20 to 30, and the place it left must be repainted green.
	Change([&] { view->ResizeBy(10, 0); });
	EXPECT_EQ(Pixel(20, 20), kGreen);
	EXPECT_EQ(Pixel(30, 20), PictureColor(0, 0));
}


TEST_F(DrawingTest, DrawingCallsDrawInsideDrawAndAreIgnoredOutsideIt)
{
	PaintView* view = new PaintView(BRect(10, 10, 39, 29));
	fWindow->AddChild(view);
	Show();
	EXPECT_EQ(Pixel(10 + 3, 10 + 3), kRed);
	EXPECT_EQ(Pixel(10 + 0, 10 + 10), kRed);
	EXPECT_EQ(Pixel(10 + 9, 10 + 10), kRed);
	EXPECT_EQ(Pixel(10 + 12, 10), PictureColor(0, 0));
	EXPECT_EQ(Pixel(10 + 12 + 6, 10 + 4), PictureColor(6, 4));
	EXPECT_EQ(Pixel(10 + 12, 10 + 8), PictureColor(1, 1));
	EXPECT_EQ(Pixel(10 + 13, 10 + 9), PictureColor(2, 2));

	// Outside Draw() the calls must neither paint nor cause a frame, so the count stays the same
	// across the unlock; Invalidate() then accounts for exactly one more.
	size_t before = CountContents();
	Change([&] {
		view->SetHighColor(kBlue);
		view->FillRect(view->Bounds());
		view->StrokeLine(BPoint(0, 0), BPoint(29, 19));
	});
	EXPECT_EQ(CountContents(), before);
	Change([&] { view->Invalidate(); });
	EXPECT_EQ(CountContents(), before + 1);
	// View pixel (20, 15) is one that Draw() leaves alone. It would be blue had the FillRect()
	// above taken effect.
	EXPECT_EQ(Pixel(10 + 20, 10 + 15), BPrivate::kWhiteColor);
}


TEST_F(DrawingTest, ChildrenAreDrawnInOrderOverTheirParentAndClippedToIt)
{
	BView* parent = new BView(BRect(10, 10, 29, 29), "parent", B_FOLLOW_NONE, B_WILL_DRAW);
	parent->SetViewColor(kGreen);
	// Reaches column 40 of a parent that ends at column 19, to test the clipping.
	BView* wide = new BView(BRect(5, 5, 40, 14), "wide", B_FOLLOW_NONE, B_WILL_DRAW);
	wide->SetViewColor(kRed);
	// Overlaps the wide view in rows 10 to 14, where the one added later must win.
	BView* later = new BView(BRect(5, 10, 14, 19), "later", B_FOLLOW_NONE, B_WILL_DRAW);
	later->SetViewColor(kBlue);
	// Covers the whole parent, so it would spoil every pixel read inside it if hiding failed.
	BView* hidden = new BView(BRect(0, 0, 19, 19), "hidden", B_FOLLOW_NONE, B_WILL_DRAW);
	hidden->Hide();
	BView* clear = new BView(BRect(0, 0, 3, 3), "clear", B_FOLLOW_NONE, B_WILL_DRAW);
	clear->SetViewColor(B_TRANSPARENT_COLOR);
	for (BView* child : {wide, later, hidden, clear})
		parent->AddChild(child);
	fWindow->AddChild(parent);
	Show();
	EXPECT_EQ(Pixel(10 + 6, 10 + 6), kRed);
	EXPECT_EQ(Pixel(10 + 6, 10 + 12), kBlue);
	EXPECT_EQ(Pixel(10 + 19, 10 + 6), kRed);
	// Column 25 is inside the wide view's frame but outside the parent, so the window's panel
	// shows.
	EXPECT_EQ(Pixel(10 + 25, 10 + 6), BPrivate::kPanelColor);
	EXPECT_EQ(Pixel(10 + 1, 10 + 1), kGreen);
	EXPECT_EQ(Pixel(10 + 18, 10 + 18), kGreen);
}


struct ChangeCase {
	const char* name;
	std::function<void(BView* box, BButton* button, BMenuField* field)> change;
	bool redraws;
};


TEST_F(DrawingTest, AWindowPublishesNewContentsOnlyWhenSomethingChanged)
{
	// The cases run in order on the same window and their effects add up. The item relabelled is
	// the one marked just before, which is the one the field shows. A move changes the window's
	// place but not its pixels.
	const ChangeCase cases[] = {
		{"nothing", [](BView*, BButton*, BMenuField*) {}, false},
		{"view colour", [](BView* box, BButton*, BMenuField*) { box->SetViewColor(kRed); }, true},
		{"label", [](BView*, BButton* button, BMenuField*) { button->SetLabel("go"); }, true},
		{"enabled", [](BView*, BButton* button, BMenuField*) { button->SetEnabled(false); },
			true},
		{"focus", [](BView*, BButton*, BMenuField* field) { field->MakeFocus(); }, true},
		{"marked item", [](BView*, BButton*, BMenuField* field) {
			field->Menu()->ItemAt(1)->SetMarked(true); }, true},
		{"item label", [](BView*, BButton*, BMenuField* field) {
			field->Menu()->ItemAt(1)->SetLabel("1280x1024"); }, true},
		{"child added", [](BView* box, BButton*, BMenuField*) {
			box->AddChild(new BView(BRect(2, 2, 5, 5), "new", B_FOLLOW_NONE, 0)); }, true},
		{"hidden", [](BView*, BButton* button, BMenuField*) { button->Hide(); }, true},
		{"window moved", [](BView* box, BButton*, BMenuField*) {
			box->Window()->MoveBy(5, 5); }, false},
	};
	BBox* box = new BBox(BRect(0, 0, 99, 39), "box");
	BButton* button = new BButton(BRect(5, 5, 80, 25), "button", "test", NULL);
	BPopUpMenu* menu = new BPopUpMenu("Resolution");
	menu->AddItem(new BMenuItem("640x480", NULL));
	menu->AddItem(new BMenuItem("1024x768", NULL));
	BMenuField* field = new BMenuField(BRect(0, 45, 190, 45), "field", "Resolution:", menu);
	box->AddChild(button);
	fWindow->AddChild(box);
	fWindow->AddChild(field);
	Show();
	for (const ChangeCase& test : cases) {
		// Frames are compared by pointer, not by pixels. Holding the old one keeps its address
		// from being used again for a new frame.
		std::shared_ptr<const Pixmap> before = Contents();
		Change([&] { test.change(box, button, field); });
		EXPECT_EQ(Contents() != before, test.redraws) << test.name;
	}
}


TEST_F(DrawingTest, ResizeStepsInsideOneHandlerPublishEveryStepGrowingByAPixel)
{
	Show();
	size_t before = CountContents();
	int32 width = Contents()->width;
	fPlatform.fServer.Post(fToken, new BMessage('GROW'));
	ASSERT_TRUE(fLog.WaitFor('GROW'));
	// The log entry is made while the handler is still running. Taking the lock once waits until
	// the handler has let go of it, so its frames are counted in full.
	Change([] {});
	std::vector<std::shared_ptr<const Pixmap>> contents = fPlatform.fServer.ContentsOf(fToken);
	ASSERT_EQ(contents.size(), before + 138);
	// The first new frame is one pixel wider than the old one and the last is 138 wider: no step
	// was merged or skipped.
	for (size_t step = 0; step < 138; step++)
		EXPECT_EQ(contents[before + step]->width, width + 1 + int32(step)) << step;
}


// Focus is drawn by the look in its focus colour: anywhere inside the control will do.
bool
ShowsFocus(const Pixmap& pixmap, BRect frame)
{
	// The frame must be in window coordinates, as it is for direct children of the window; its
	// right and bottom edges are included.
	for (int32 y = int32(frame.top); y <= int32(frame.bottom); y++) {
		for (int32 x = int32(frame.left); x <= int32(frame.right); x++) {
			if (PixelAt(pixmap, x, y) == BPrivate::kFocusColor)
				return true;
		}
	}
	return false;
}


TEST_F(DrawingTest, TabMovesTheDrawnFocusThroughButtonsAndMenuFieldsAndSpaceOpensAField)
{
	BButton* button = new BButton(BRect(5, 5, 80, 25), "button", "test", NULL);
	BPopUpMenu* menu = new BPopUpMenu("Resolution");
	menu->AddItem(new BMenuItem("640x480", NULL));
	BMenuField* field = new BMenuField(BRect(5, 35, 190, 35), "field", "Resolution:", menu);
	fWindow->AddChild(button);
	fWindow->AddChild(field);
	Show();
	EXPECT_FALSE(ShowsFocus(*Contents(), button->Frame()));

	const struct {
		int32 modifiers;
		BView* focus;
		BView* other;
	} steps[] = {{0, button, field}, {0, field, button}, {B_SHIFT_KEY, button, field}};
	for (const auto& step : steps) {
		fPlatform.fServer.Key(fToken, "\t", step.modifiers);
		// Keys are handled on the window's thread, so the test waits for the published focus.
		// FindViewState() points into a temporary copy of the state, which lives until the return
		// expression has been evaluated.
		ASSERT_TRUE(fPlatform.fServer.WaitFor([&] {
			return BPrivate::FindViewState(fPlatform.fServer.StateOf(fToken).views,
				step.focus->Name())->focused;
		}));
		EXPECT_TRUE(ShowsFocus(*Contents(), step.focus->Frame())) << step.focus->Name();
		EXPECT_FALSE(ShowsFocus(*Contents(), step.other->Frame())) << step.focus->Name();
	}

	// The focus is on the button after the loop, so one more Tab reaches the field before the
	// space.
	fPlatform.fServer.Key(fToken, "\t");
	fPlatform.fServer.Key(fToken, " ");
	ASSERT_TRUE(fPlatform.fServer.WaitFor([&] {
		return !fPlatform.fServer.OpenedMenus(fToken).empty(); }));
	EXPECT_EQ(fPlatform.fServer.OpenedMenus(fToken).back().menu.id, menu);
}


// Also leaves a picture of the controls under the build tree, for a person to look at.
TEST_F(DrawingTest, DefaultButtonDrawsItsRingInTheFrameItGrewBy)
{
	BBox* box = new BBox(BRect(5, 5, 194, 74), "box");
	BButton* button = new BButton(BRect(105, 40, 180, 60), "button", "test", NULL);
	button->MakeDefault(true);
	BRadioButton* radio = new BRadioButton(BRect(10, 5, 100, 10), "radio", "Dual Head", NULL);
	radio->SetValue(B_CONTROL_ON);
	BPopUpMenu* menu = new BPopUpMenu("1024x768");
	BMenuField* field = new BMenuField(BRect(10, 40, 100, 40), "field", "Depth:", menu);
	field->SetDivider(40);
	// The three pointers have different types, so the list's element type must be spelled out.
	for (BView* view : std::initializer_list<BView*>{radio, field, button})
		box->AddChild(view);
	fWindow->AddChild(box);
	Show();
	// The button's frame is relative to the box, which sits at (5, 5) in the window, and already
	// includes the ring.
	BRect frame = button->Frame().OffsetByCopy(5, 5);
	// The ring grows the frame equally up and down, so whatever its width the middle row is (45 +
	// 65) / 2 = 55.
	float middle = std::floor((frame.top + frame.bottom) / 2);
	EXPECT_EQ(Pixel(frame.left, middle), BPrivate::kControlOutline);
	// The last ring column before the button's face is a gap in the panel colour, which sets the
	// outline apart from the face.
	EXPECT_EQ(Pixel(frame.left + BPrivate::kDefaultButtonRing - 1, middle),
		BPrivate::kPanelColor);
	std::string error;
	EXPECT_EQ(BPrivate::WritePng(*Contents(), BIVISOR_BINARY_DIR "/kit-controls.png", &error),
		B_OK) << error;
}

}	// namespace
