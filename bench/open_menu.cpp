// Opening a pop-up menu of N items, as the resolution menu does with a card that lists N
// sizes: the kit describes the menu, the server lays it out at the point below the field,
// the screen is composed with the menu on it and the pointer's item is found. Everything
// the window and the server do between the click and the first frame that shows the menu,
// without the threads that carry it.
#include "kit/MenuData.h"
#include "server/OpenMenu.h"
#include "server/ScreenComposer.h"

#include <MenuItem.h>
#include <PopUpMenu.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const BRect kScreen(0, 0, 1023, 767);


std::unique_ptr<BPopUpMenu>
SizesMenu(int64 count)
{
	auto menu = std::make_unique<BPopUpMenu>("Resolution");
	for (int64 i = 0; i < count; i++) {
		std::string label = std::to_string(640 + i % 400) + " x " + std::to_string(480 + i / 400);
		menu->AddItem(new BMenuItem(label.c_str(), NULL));
	}
	menu->ItemAt(0)->SetMarked(true);
	return menu;
}


void
OpenMenuOfItems(benchmark::State& state)
{
	std::unique_ptr<BPopUpMenu> menu = SizesMenu(state.range(0));
	BPrivate::Scene scene;
	scene.mode.virtual_width = uint16(kScreen.IntegerWidth() + 1);
	scene.mode.virtual_height = uint16(kScreen.IntegerHeight() + 1);
	scene.mode.space = B_RGB32;
	for (auto _ : state) {
		BPrivate::OpenMenu open = BPrivate::LayOutMenu(1, BPrivate::DescribeMenu(*menu),
			BPoint(300, 200), kScreen);
		scene.menu = BPrivate::SceneMenu{open.frame, open.layout, open.highlight};
		BPrivate::Pixmap screen = BPrivate::ComposeDesktop(scene);
		benchmark::DoNotOptimize(screen.pixels.data());
		benchmark::DoNotOptimize(open.ChoosableAt(BPoint(320, 400)));
	}
}

}	// namespace

BENCHMARK(OpenMenuOfItems)->Arg(7)->Arg(100)->Arg(1000)->Arg(100000)
	->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
