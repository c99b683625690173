// Cost of one audio block of a prepared processor at 48 kHz, 512 samples, playing a note.

#include "core/VoskarAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{

void processBlock48k512(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI framework;
    voskar::VoskarAudioProcessor processor(true);
    processor.setPlayConfigDetails(0, 2, 48000.0, 512);
    processor.prepareToPlay(48000.0, 512);

    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(100)), 0);
    processor.processBlock(buffer, midi);

    for (auto _ : state)
    {
        midi.clear();
        processor.processBlock(buffer, midi);
        benchmark::DoNotOptimize(buffer.getReadPointer(0));
    }
    processor.releaseResources();
}

} // namespace

BENCHMARK(processBlock48k512)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
