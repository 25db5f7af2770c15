// The server's frames composed one after another give the pixels a whole composition gives,
// and every pixel that differs from the frame before lies in a part the frame says changed.
#include "ServerFixture.h"

#include "card/ModeFlags.h"
#include "server/FrameComposer.h"

#include <GraphicsDefs.h>

using namespace servertest;

namespace {

// The built-in card's 1024 x 768 at 60 Hz, with a desktop as wide as the head mode needs.
display_mode
Mode(uint32 headMode, uint32 space)
{
	display_mode mode = BuiltInCard().current;
	mode.space = space;
	mode.flags = headMode;
	bool twoWide = headMode == kHeadModeDual || headMode == kHeadModeSwitch;
	mode.virtual_width = uint16(mode.timing.h_display * (twoWide ? 2 : 1));
	mode.virtual_height = mode.timing.v_display;
	return mode;
}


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
	scene.menu = SceneMenu{BRect(120, 130, 219, 199), {{"One"}, {"Two"}}, -1};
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
