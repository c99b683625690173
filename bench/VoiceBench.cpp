// The voice with its oversampled filter and drive, without a processor: output samples per
// second at x2 and x4.

#include "BenchCases.h"

#include <benchmark/benchmark.h>

namespace
{

void voiceWithFilterAndDrive(benchmark::State& state)
{
    voskar::bench::VoiceCase voice(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(voice.run());
    state.SetItemsProcessed(state.iterations() * voskar::bench::block);
}

} // namespace

BENCHMARK(voiceWithFilterAndDrive)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
