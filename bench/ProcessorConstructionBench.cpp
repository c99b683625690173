// Cost of constructing an instance (every host load, every offline render) and of building the
// factory library that the first instance of a process builds.

#include "core/VoskarAudioProcessor.h"
#include "presets/FactoryPresets.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

// The instances scan the user preset folder: keep them out of the real one.
void pointConfigAtTemporaryFolder()
{
    static const auto folder = [] {
        auto home = juce::File::getSpecialLocation(juce::File::tempDirectory)
                        .getChildFile("voskar-bench-home");
        home.getChildFile(".config").createDirectory();
        setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
        setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
        return home;
    }();
    juce::ignoreUnused(folder);
}

void processorConstruction(benchmark::State& state)
{
    pointConfigAtTemporaryFolder();
    juce::ScopedJuceInitialiser_GUI framework;
    for (auto _ : state)
    {
        auto processor = std::make_unique<voskar::VoskarAudioProcessor>(true);
        benchmark::DoNotOptimize(processor.get());
    }
}

void factoryLibraryBuild(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI framework;
    for (auto _ : state)
    {
        auto presets = voskar::makeFactoryPresets();
        benchmark::DoNotOptimize(presets.data());
    }
}

} // namespace

BENCHMARK(processorConstruction)->Unit(benchmark::kMillisecond);
BENCHMARK(factoryLibraryBuild)->Unit(benchmark::kMillisecond);
