// The floor under the widening's figure: the 137 pauses of a millisecond between its first
// and its last step, taken with snooze on a thread with the loopers' timer slack and nothing
// drawn between them. What the widening takes beyond this is its own work.
#include <OS.h>

#include <benchmark/benchmark.h>

#include <sys/prctl.h>

namespace {

void
WideningPauses(benchmark::State& state)
{
	prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
	for (auto _ : state) {
		for (int32 pause = 0; pause < 137; pause++)
			snooze(1000);
	}
}

}	// namespace

BENCHMARK(WideningPauses)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

BENCHMARK_MAIN();
