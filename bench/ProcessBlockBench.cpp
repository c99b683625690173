// Cost of one audio block of a prepared processor at 48 kHz, 512 samples, holding a note, at
// x2 and x4.

#include "BenchCases.h"

#include <benchmark/benchmark.h>

namespace
{

void processBlock48k512(benchmark::State& state)
{
    voskar::bench::ProcessBlockCase processor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(processor.run());
    state.SetItemsProcessed(state.iterations() * voskar::bench::block);
}

} // namespace

BENCHMARK(processBlock48k512)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
