// The cost of an Output choice: the window rebuilds its working list from the TV timings
// (64 proposals to the card), refills the three mode menus and marks their first items.
// The window is not shown, so the handler runs on this thread with the window locked.
#include "window/BivisorWindow.h"

#include "CardOnlyPlatform.h"

#include <Application.h>
#include <Message.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

BPrivate::Platform*
MakeBenchPlatform(const char*)
{
	BPrivate::CardProfile profile;
	if (!BPrivate::GetBuiltInProfile("dualhead-tv", &profile))
		abort();
	static bench::BenchPlatform platform(profile);
	return &platform;
}


void
OutputChoice(benchmark::State& state)
{
	BPrivate::Platform::SetFactory(MakeBenchPlatform);
	BApplication application("application/x-vnd.Velto-BivisorSetup");
	BivisorWindow* window = new BivisorWindow(BRect(200, 200, 654, 340));
	// Alternating the two desktop outputs makes every choice a full rebuild.
	BMessage pal('DPAL');
	BMessage ntsc('DNTC');
	bool even = true;
	for (auto _ : state) {
		window->Lock();
		window->MessageReceived(even ? &pal : &ntsc);
		window->Unlock();
		even = !even;
	}
	window->Lock();
	window->Quit();
}

}	// namespace

BENCHMARK(OutputChoice)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
