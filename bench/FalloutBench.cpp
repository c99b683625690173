// Cost of the whole audio callback per output sample at 48 kHz with the effect slots filled:
// the voice alone, four PLATE slots at their default values, and each type alone in slot 1.
// The "realtime" counter is how many times faster than real time one core renders.

#include "BenchCases.h"
#include "engine/fx/FalloutShared.h"
#include "engine/fx/PlateReverb.h"

#include <benchmark/benchmark.h>

namespace
{

// range(0): the type of every filled slot; range(1): how many slots hold it.
void callbackWithEffects(benchmark::State& state)
{
    const auto type = static_cast<float>(state.range(0));
    const auto slots = static_cast<int>(state.range(1));
    voskar::bench::ProcessBlockCase processor(2, [type, slots](voskar::VoskarAudioProcessor& p) {
        for (int slot = 1; slot <= slots; ++slot)
        {
            const auto prefix = "snd.fx" + juce::String(slot) + ".";
            voskar::bench::setValue(p, prefix + "type", type);
            voskar::bench::setValue(p, prefix + "on", 1.0f);
        }
    });
    for (auto _ : state)
        benchmark::DoNotOptimize(processor.run());
    state.SetItemsProcessed(state.iterations() * voskar::bench::block);
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(voskar::bench::block) / voskar::bench::rate,
                           benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(voskar::fxTypeName(static_cast<int32_t>(state.range(0))));
}

// One plate as a slot drives it: fully wet at its defaults, 512-sample calls at 48 kHz.
void plateAlone(benchmark::State& state)
{
    kdv::fx::PlateReverb plate;
    plate.setWetOnly(true);
    kdv::fx::ProcessSetup setup;
    setup.maxBlockSize = 2048;
    plate.prepare(setup);
    std::vector<float> left(512, 0.0f), right(512, 0.0f);
    left[0] = right[0] = 1.0f;
    for (auto _ : state)
    {
        float* channels[] = {left.data(), right.data()};
        plate.process(channels, 2, 512, {});
        benchmark::DoNotOptimize(left.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}

} // namespace

BENCHMARK(plateAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(callbackWithEffects)
    ->Args({voskar::fxEmpty, 0})
    ->Args({voskar::fxPlate, 4})
    ->Args({voskar::fxVapor, 1})
    ->Args({voskar::fxFlux, 1})
    ->Args({voskar::fxSpin, 1})
    ->Args({voskar::fxRelay, 1})
    ->Args({voskar::fxWidth, 1})
    ->Args({voskar::fxChamber, 1})
    ->Args({voskar::fxCrush, 1})
    ->Args({voskar::fxScorch, 1})
    ->Args({voskar::fxSpectra, 1})
    ->Args({voskar::fxGate, 1})
    ->Args({voskar::fxPlate, 1})
    ->Unit(benchmark::kMicrosecond);
