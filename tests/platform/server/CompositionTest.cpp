// Composition of the screen from a scene: where windows, decorations and the menu land, how
// the heads show the desktop for each head mode, colour depth, the TV badge, "Out of range"
// and the monitors' note; and the server's frames composed one after another, in an image of
// their own or in a presenter's canvas, which give the same pixels and say where they
// changed.
#include "ServerFixture.h"

#include "support/ModeFlags.h"
#include "render/ScreenImage.h"
#include "server/FrameComposer.h"
#include "server/ScreenComposer.h"

#include <GraphicsDefs.h>

using namespace servertest;

namespace {

const uint32 kLeftColor = 0xffc02020;
const uint32 kRightColor = 0xff20a040;
const uint32 kPanelGray = 0xffd8d8d8;
const uint32 kActiveTab = 0xffffcb00;
const uint32 kInactiveTab = 0xffe8e2cc;


uint32
PixelAt(const Pixmap& image, int32 x, int32 y)
{
	return image.Row(y)[x];
}


// The built-in card's 1024 x 768 at 60 Hz, with a desktop as wide as the head mode needs.
display_mode
Mode(uint32 headMode, uint32 space = B_RGB32, uint32 tvFlags = 0)
{
	display_mode mode = BuiltInCard().current;
	mode.space = space;
	mode.flags = headMode | tvFlags;
	bool twoWide = headMode == kHeadModeDual || headMode == kHeadModeSwitch;
	mode.virtual_width = uint16(mode.timing.h_display * (twoWide ? 2 : 1));
	mode.virtual_height = mode.timing.v_display;
	return mode;
}


std::shared_ptr<const Pixmap>
Filled(BRect frame, uint32 color)
{
	return std::make_shared<const Pixmap>(frame.IntegerWidth() + 1, frame.IntegerHeight() + 1,
		color);
}


SceneWindow
SceneWindowAt(BRect frame, uint32 color, bool active = true)
{
	return SceneWindow{"Window", true, active, frame, Filled(frame, color)};
}


// One window on the left half of a two-head desktop and one on the right half.
Scene
TwoHalves(const display_mode& mode)
{
	Scene scene;
	scene.mode = mode;
	scene.windows = {SceneWindowAt(BRect(100, 100, 399, 299), kLeftColor, false),
		SceneWindowAt(BRect(1124, 100, 1423, 299), kRightColor)};
	return scene;
}

}	// namespace


TEST(Composition, WindowContentsDecorationAndDesktop)
{
	Scene scene;
	scene.mode = Mode(kHeadModeSingle);
	scene.windows = {SceneWindowAt(BRect(500, 400, 699, 499), kRightColor, false),
		SceneWindowAt(BRect(200, 200, 399, 299), kLeftColor)};
	Pixmap desktop = ComposeDesktop(scene);
	ASSERT_EQ(desktop.width, 1024);
	ASSERT_EQ(desktop.height, 768);
	EXPECT_EQ(PixelAt(desktop, 300, 250), kLeftColor);
	EXPECT_EQ(PixelAt(desktop, 600, 450), kRightColor);
	// The tab's row lies just above the border, which lies just above the content; its
	// right end, past the title, shows the tab's face.
	int32 activeRight = int32(WindowTabFrame(BRect(200, 200, 399, 299), "Window").right);
	int32 inactiveRight = int32(WindowTabFrame(BRect(500, 400, 699, 499), "Window").right);
	EXPECT_LT(activeRight, 399);
	EXPECT_EQ(PixelAt(desktop, activeRight - 4, 200 - kBorderSize - kTabHeight / 2),
		kActiveTab);
	EXPECT_EQ(PixelAt(desktop, inactiveRight - 4, 400 - kBorderSize - kTabHeight / 2),
		kInactiveTab);
	EXPECT_EQ(PixelAt(desktop, activeRight + 4, 200 - kBorderSize - kTabHeight / 2),
		kDesktopColor);
	EXPECT_EQ(PixelAt(desktop, 5, 5), kDesktopColor);
	EXPECT_EQ(PixelAt(desktop, 800, 200), kDesktopColor);
}


TEST(Composition, WindowsWithoutContentsAlertsAndTheMenu)
{
	Scene scene;
	scene.mode = Mode(kHeadModeSingle);
	BRect panel(100, 100, 299, 199);
	BRect alert(400, 100, 599, 199);
	scene.windows = {SceneWindow{"Not drawn yet", true, false, panel, nullptr},
		SceneWindow{"", false, true, alert, Filled(alert, kLeftColor)}};
	Pixmap withoutMenu = ComposeDesktop(scene);
	EXPECT_EQ(PixelAt(withoutMenu, 200, 150), kPanelGray);
	EXPECT_EQ(PixelAt(withoutMenu, 500, 150), kLeftColor);
	// An alert has its border and no tab.
	EXPECT_EQ(PixelAt(withoutMenu, 420, 100 - kBorderSize - kTabHeight / 2), kDesktopColor);
	EXPECT_NE(PixelAt(withoutMenu, 420, 100 - kBorderSize / 2 - 1), kDesktopColor);

	std::vector<MenuItemLook> items = {{"About", false, true, false}, {"Close", false, true,
		false}};
	auto layout = std::make_shared<const MenuLayout>(MeasureMenu(items, 0));
	BRect menu = layout->bounds.OffsetByCopy(450, 120);
	scene.menu = SceneMenu{menu, layout, 1};
	Pixmap withMenu = ComposeDesktop(scene);
	BRect highlighted = layout->itemFrames[1].OffsetByCopy(450, 120);
	// The highlighted item's left edge is in the highlight colour, over the alert, and
	// unlike the plain menu face above it.
	int32 x = int32(highlighted.left) + 3;
	int32 y = int32(highlighted.top + highlighted.bottom) / 2;
	EXPECT_NE(PixelAt(withMenu, x, y), kLeftColor);
	EXPECT_NE(PixelAt(withMenu, x, y), PixelAt(withMenu, x, int32(menu.top) + 3));
}


TEST(Composition, HeadModesShowTheDesktopAsTheCardDoes)
{
	struct Case {
		const char* name;
		uint32 headMode;
		std::vector<uint32> heads;		// the colour each head shows at the window's place
		std::vector<float> origins;		// the desktop x each head starts at
	};
	const Case cases[] = {
		{"single", kHeadModeSingle, {kLeftColor}, {0}},
		{"clone", kHeadModeClone, {kLeftColor, kLeftColor}, {0, 0}},
		{"dual", kHeadModeDual, {kLeftColor, kRightColor}, {0, 1024}},
		{"switch", kHeadModeSwitch, {kRightColor, kLeftColor}, {1024, 0}},
	};
	CardProfile card = BuiltInCard();
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		PresentedScreen screen = ComposeScreen(TwoHalves(Mode(test.headMode)), card.monitors);
		ASSERT_EQ(screen.heads.size(), test.heads.size());
		int32 count = int32(test.heads.size());
		EXPECT_EQ(screen.image.width, 1024 * count + kHeadGap * (count - 1));
		EXPECT_EQ(screen.image.height, 768);
		for (size_t i = 0; i < test.heads.size(); i++) {
			const PresentedHead& head = screen.heads[i];
			EXPECT_EQ(head.frame, BRect(float(i) * (1024 + kHeadGap), 0,
				float(i) * (1024 + kHeadGap) + 1023, 767));
			EXPECT_EQ(head.desktopOrigin, BPoint(test.origins[i], 0));
			EXPECT_EQ(PixelAt(screen.image, int32(head.frame.left) + 200, 200), test.heads[i]);
		}
	}
}


TEST(Composition, ColourSpacesReduceThePicture)
{
	const uint32 spaces[] = {B_CMAP8, B_RGB15, B_RGB16, B_RGB32};
	CardProfile card = BuiltInCard();
	for (uint32 space : spaces) {
		SCOPED_TRACE(space);
		PresentedScreen screen = ComposeScreen(TwoHalves(Mode(kHeadModeSingle, space)),
			card.monitors);
		EXPECT_EQ(PixelAt(screen.image, 5, 5), ReducePixel(kDesktopColor, space));
		EXPECT_EQ(PixelAt(screen.image, 200, 200), ReducePixel(kLeftColor, space));
	}
	PresentedScreen palette = ComposeScreen(TwoHalves(Mode(kHeadModeSingle, B_CMAP8)),
		card.monitors);
	EXPECT_NE(PixelAt(palette.image, 5, 5), kDesktopColor);
}


TEST(Composition, AMonitorThatCannotSyncShowsOutOfRange)
{
	CardProfile card = BuiltInCard();
	card.monitors[1].maxWidth = 800;
	PresentedScreen screen = ComposeScreen(TwoHalves(Mode(kHeadModeDual)), card.monitors);
	ASSERT_EQ(screen.heads.size(), 2u);
	EXPECT_EQ(PixelAt(screen.image, 200, 200), kLeftColor);
	int32 secondLeft = int32(screen.heads[1].frame.left);
	// Black round a gray box in the middle, and nothing of the desktop.
	EXPECT_EQ(PixelAt(screen.image, secondLeft + 200, 200), 0xff000000u);
	EXPECT_EQ(PixelAt(screen.image, secondLeft + 512, 384), 0xff606060u);

	card.monitors.resize(1);
	PresentedScreen unplugged = ComposeScreen(TwoHalves(Mode(kHeadModeClone)), card.monitors);
	EXPECT_EQ(PixelAt(unplugged.image, secondLeft + 200, 200), 0xff000000u);
}


TEST(Composition, TheTvHeadIsMarkedWithItsStandard)
{
	struct Case {
		uint32 flags;
		const char* primary;
		const char* secondary;
	};
	const Case cases[] = {
		{kHeadModeSingle | kTvStandardPal, "PAL", nullptr},
		{kHeadModeSingle | kTvStandardNtsc | kTvOnPrimary, "NTSC", nullptr},
		{kHeadModeDual | kTvStandardNtsc, nullptr, "NTSC"},
		{kHeadModeClone | kTvStandardPal | kTvOnPrimary, "PAL", nullptr},
		{kHeadModeSwitch | kTvStandardPal, nullptr, "PAL"},
		{kHeadModeDual | kTvOnPrimary, nullptr, nullptr},
		{kHeadModeDual | kTvStandardMask, nullptr, nullptr},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.flags);
		display_mode mode = Mode(test.flags & kHeadModeMask);
		mode.flags = test.flags;
		const char* primary = TvStandardOnHead(mode, 0);
		const char* secondary = TvStandardOnHead(mode, 1);
		EXPECT_EQ(primary != nullptr ? std::string(primary) : "", test.primary != nullptr
			? test.primary : "");
		EXPECT_EQ(secondary != nullptr ? std::string(secondary) : "", test.secondary != nullptr
			? test.secondary : "");
	}

	// The badge sits in the TV head's bottom-right corner; the monitor's head shows the
	// desktop there. A TV shows the picture even where a monitor's limits would not.
	CardProfile card = BuiltInCard();
	card.monitors[1].maxWidth = 800;
	PresentedScreen screen = ComposeScreen(TwoHalves(Mode(kHeadModeDual, B_RGB32,
		kTvStandardPal)), card.monitors);
	int32 secondLeft = int32(screen.heads[1].frame.left);
	int32 badgeChanged = 0;
	for (int32 y = 740; y < 760; y++) {
		for (int32 x = 990; x < 1016; x++) {
			EXPECT_EQ(PixelAt(screen.image, x, y), kDesktopColor);
			badgeChanged += PixelAt(screen.image, secondLeft + x, y) != kDesktopColor;
		}
	}
	EXPECT_GT(badgeChanged, 0);
	EXPECT_EQ(PixelAt(screen.image, secondLeft + 200, 200), kRightColor);
}


TEST(Composition, TheNoteShowsOnEveryMonitorOnlyWhileItIsDue)
{
	CardProfile card = BuiltInCard();
	Scene scene = TwoHalves(Mode(kHeadModeClone));
	PresentedScreen quiet = ComposeScreen(scene, card.monitors);
	scene.showNote = true;
	PresentedScreen noted = ComposeScreen(scene, card.monitors);
	for (const PresentedHead& head : noted.heads) {
		// The note is centred near the top, where the desktop is otherwise bare.
		int32 x = int32(head.frame.left) + 512;
		int32 y = 768 / 12 + 8;
		EXPECT_EQ(PixelAt(quiet.image, x, y), kDesktopColor);
		EXPECT_NE(PixelAt(noted.image, x, y), kDesktopColor);
	}
}


namespace {

// A window's drawing as the kit makes it while it widens: a bar along the top that is drawn
// again at each width, in a colour of its own for each, over a pattern that stays put.
std::shared_ptr<const Pixmap>
Drawing(int32 width, int32 height)
{
	auto drawing = std::make_shared<Pixmap>(width, height);
	for (int32 y = 0; y < height; y++) {
		for (int32 x = 0; x < width; x++) {
			drawing->Row(y)[x] = y < 20 ? 0xff000000 | uint32(width * 0x010305)
				: 0xff000000 | uint32((x * 7) ^ (y * 13)) * 0x00010101;
		}
	}
	return drawing;
}


SceneWindow
DrawnWindow(BRect frame, bool active = true)
{
	int32 width = frame.IntegerWidth() + 1;
	int32 height = frame.IntegerHeight() + 1;
	return SceneWindow{"Window", true, active, frame, Drawing(width, height), false,
		{BRect(0, 0, width - 1, height - 1)}};
}


// The next step of a widening: only the bar and the new column changed.
void
Widen(SceneWindow* window)
{
	window->frame.right++;
	int32 width = window->frame.IntegerWidth() + 1;
	int32 height = window->frame.IntegerHeight() + 1;
	window->contents = Drawing(width, height);
	window->contentsChanged = {BRect(0, 0, width - 1, 19),
		BRect(width - 1, 0, width - 1, height - 1)};
}


std::vector<Scene>
Scenes()
{
	std::vector<Scene> scenes;
	Scene scene;
	scene.mode = Mode(kHeadModeSingle, B_CMAP8);
	scene.windows = {DrawnWindow(BRect(100, 100, 399, 299))};
	scenes.push_back(scene);
	for (int32 step = 0; step < 3; step++) {
		Widen(&scene.windows[0]);
		scenes.push_back(scene);
	}
	auto menu = std::make_shared<const MenuLayout>(MeasureMenu({{"One"}, {"Two"}}, 100));
	scene.menu = SceneMenu{menu->bounds.OffsetByCopy(120, 130), menu, -1};
	scenes.push_back(scene);
	scene.menu->highlight = 1;
	scenes.push_back(scene);
	scene.menu.reset();
	scenes.push_back(scene);
	scene.windows.push_back(SceneWindow{"", false, true, BRect(300, 250, 499, 349),
		Drawing(200, 100), false, {}});
	scene.windows[0].active = false;
	scenes.push_back(scene);
	scene.windows[1].frame.OffsetBy(-40, 30);
	scenes.push_back(scene);
	scene.windows.pop_back();
	scene.windows[0].active = true;
	scenes.push_back(scene);
	// A window across the heads' seam: both heads show their part of each step.
	scene.mode = Mode(kHeadModeDual, B_RGB16);
	scene.windows[0] = DrawnWindow(BRect(900, 100, 1199, 299));
	scenes.push_back(scene);
	Widen(&scene.windows[0]);
	scenes.push_back(scene);
	scene.mode = Mode(kHeadModeClone, B_RGB32);
	scenes.push_back(scene);
	Widen(&scene.windows[0]);
	scenes.push_back(scene);
	scene.showNote = true;
	scenes.push_back(scene);
	return scenes;
}


bool
InChanged(const PresentedScreen& screen, int32 x, int32 y)
{
	for (BRect part : screen.changed) {
		if (part.Contains(BPoint(float(x), float(y))))
			return true;
	}
	return false;
}


// Pixels that differ from the frame before and that the frame does not say changed.
int32
Unmarked(const PresentedScreen& frame, const Pixmap& shown, const Pixmap& before)
{
	int32 unmarked = 0;
	for (int32 y = 0; y < shown.height; y++) {
		for (int32 x = 0; x < shown.width; x++) {
			if (shown.Row(y)[x] != before.Row(y)[x] && !InChanged(frame, x, y))
				unmarked++;
		}
	}
	return unmarked;
}


// Lends pixels of its own for any screen, as a window's surface does, and makes them anew
// when told, as a host does that resizes the window; new pixels hold nothing composed.
class LendingPresenter : public ScreenPresenter {
public:
	std::optional<ScreenCanvas> Canvas(int32 width, int32 height) override
	{
		if (fCanvas.width != width || fCanvas.height != height)
			Renew(width, height);
		return ScreenCanvas{fCanvas.Rows(), fGeneration};
	}

	void Renew(int32 width, int32 height)
	{
		fCanvas = Pixmap(width, height, 0xff00ff00);
		fGeneration++;
	}

	void Present(const PresentedScreen&) override {}
	void Wait(const std::function<void(const InputEvent&)>&, const std::function<void()>&,
		PresentDeadline) override {}
	void Wake() override {}
	bool IsVisible() const override { return true; }

	const Pixmap& Lent() const { return fCanvas; }

private:
	Pixmap fCanvas;
	uint32 fGeneration = 0;
};

}	// namespace


TEST(FrameComposer, EachFrameIsTheWholeCompositionAndSaysWhereItChanged)
{
	CardProfile card = BuiltInCard();
	FrameComposer composer;
	Pixmap before;
	size_t partial = 0;
	std::vector<Scene> scenes = Scenes();
	for (size_t i = 0; i < scenes.size(); i++) {
		SCOPED_TRACE("scene " + std::to_string(i));
		const PresentedScreen& frame = composer.Compose(scenes[i], card.monitors);
		PresentedScreen whole = ComposeScreen(scenes[i], card.monitors);
		ASSERT_EQ(frame.image.width, whole.image.width);
		ASSERT_EQ(frame.image.height, whole.image.height);
		EXPECT_EQ(frame.heads.size(), whole.heads.size());
		EXPECT_TRUE(frame.image.pixels == whole.image.pixels);
		if (!frame.changed.empty()) {
			partial++;
			ASSERT_EQ(before.width, frame.image.width);
			int32 unmarked = 0;
			for (int32 y = 0; y < frame.image.height; y++) {
				for (int32 x = 0; x < frame.image.width; x++) {
					if (frame.image.Row(y)[x] != before.Row(y)[x] && !InChanged(frame, x, y))
						unmarked++;
				}
			}
			EXPECT_EQ(unmarked, 0);
		}
		before = frame.image;
	}
	// Every step, menu change and move was composed in part; the new modes, the alert's
	// coming and going and the note were composed whole.
	EXPECT_EQ(partial, 9u);
}


// A single head's screen is composed in the canvas, with the composer keeping no image of
// its own, and the other head modes and the note in its own image; across the changes
// between the two and a canvas made anew, every frame shows the whole composition.
TEST(FrameComposer, AScreenComposedInALentCanvasIsTheWholeComposition)
{
	CardProfile card = BuiltInCard();
	FrameComposer composer;
	LendingPresenter lender;
	Pixmap before;
	size_t inCanvas = 0;
	size_t partial = 0;
	std::vector<Scene> scenes = Scenes();
	for (size_t i = 0; i < scenes.size(); i++) {
		SCOPED_TRACE("scene " + std::to_string(i));
		if (i == 3)
			lender.Renew(1024, 768);
		const PresentedScreen& frame = composer.Compose(scenes[i], card.monitors, &lender);
		const Pixmap& shown = frame.inCanvas ? lender.Lent() : frame.image;
		PresentedScreen whole = ComposeScreen(scenes[i], card.monitors);
		EXPECT_EQ(frame.inCanvas, whole.heads.size() == 1 && !scenes[i].showNote);
		EXPECT_TRUE(!frame.inCanvas || frame.image.pixels.empty());
		ASSERT_EQ(shown.width, whole.image.width);
		ASSERT_EQ(shown.height, whole.image.height);
		EXPECT_TRUE(shown.pixels == whole.image.pixels);
		EXPECT_EQ(frame.heads.size(), whole.heads.size());
		if (i == 3) {
			EXPECT_TRUE(frame.changed.empty());
		}
		if (!frame.changed.empty()) {
			partial++;
			ASSERT_EQ(before.width, shown.width);
			EXPECT_EQ(Unmarked(frame, shown, before), 0);
		}
		inCanvas += frame.inCanvas ? 1 : 0;
		before = shown;
	}
	// The single head's scenes, the first ten; of their steps, menu changes and moves, all
	// but the one in a new canvas were composed in part.
	EXPECT_EQ(inCanvas, 10u);
	EXPECT_EQ(partial, 8u);
}
