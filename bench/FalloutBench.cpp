// Cost of the whole audio callback per output sample at 48 kHz with the effect slots filled:
// the voice alone, four PLATE slots at their default values, and each type alone in slot 1.
// The "realtime" counter is how many times faster than real time one core renders.

#include "core/VoskarAudioProcessor.h"
#include "engine/fx/FalloutShared.h"
#include "engine/fx/PlateReverb.h"

#include <benchmark/benchmark.h>

namespace
{

void setValue(voskar::VoskarAudioProcessor& processor, const juce::String& id, float value)
{
    if (auto* parameter = processor.parameters.getParameter(id))
        parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
}

// range(0): the type of every filled slot; range(1): how many slots hold it.
void callbackWithEffects(benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    juce::ScopedJuceInitialiser_GUI framework;
    voskar::VoskarAudioProcessor processor(true);
    const auto type = static_cast<float>(state.range(0));
    for (int slot = 1; slot <= state.range(1); ++slot)
    {
        const auto prefix = "snd.fx" + juce::String(slot) + ".";
        setValue(processor, prefix + "type", type);
        setValue(processor, prefix + "on", 1.0f);
    }
    processor.setPlayConfigDetails(0, 2, rate, block);
    processor.prepareToPlay(rate, block);

    juce::AudioBuffer<float> buffer(2, block);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(100)), 0);
    processor.processBlock(buffer, midi);
    for (auto _ : state)
    {
        midi.clear();
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    state.SetItemsProcessed(state.iterations() * block);
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(block) / rate,
                                                    benchmark::Counter::kIsIterationInvariantRate);
    state.SetLabel(voskar::fxTypeName(static_cast<int32_t>(state.range(0))));
    processor.releaseResources();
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
