// The window's start with a card that lists 100,000 modes of distinct sizes: it reads the
// list, builds the working list and fills the three mode menus, where every mode's label is
// looked up in the resolution menu before it is added. The window is not shown; the figure
// is the start's share that grows with the list.
#include "window/BivisorWindow.h"

#include "CardOnlyPlatform.h"

#include <Application.h>
#include <GraphicsDefs.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const int kModes = 100000;


// Sizes from 640 x 480 upwards, 400 widths a height, each with a timing the card accepts.
BPrivate::CardProfile
ManyModesCard()
{
	BPrivate::CardProfile profile;
	if (!BPrivate::GetBuiltInProfile("dualhead-tv", &profile))
		abort();
	profile.memoryKB = 1 << 20;
	profile.modes.clear();
	for (int i = 0; i < kModes; i++) {
		uint16 width = uint16(640 + i % 400);
		uint16 height = uint16(480 + i / 400);
		display_mode mode = {{100000, width, uint16(width + 16), uint16(width + 96),
			uint16(width + 160), height, uint16(height + 3), uint16(height + 6),
			uint16(height + 30), 0}, B_RGB32, width, height, 0, 0, 0};
		profile.modes.push_back(mode);
	}
	profile.current = profile.modes.front();
	return profile;
}


BPrivate::Platform*
MakeBenchPlatform(const char*)
{
	static bench::BenchPlatform platform(ManyModesCard());
	return &platform;
}


void
WindowWithManyModes(benchmark::State& state)
{
	BPrivate::Platform::SetFactory(MakeBenchPlatform);
	BApplication application("application/x-vnd.Velto-BivisorSetup");
	for (auto _ : state) {
		BivisorWindow* window = new BivisorWindow(BRect(200, 200, 654, 340));
		window->Lock();
		window->Quit();
	}
}

}	// namespace

BENCHMARK(WindowWithManyModes)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
