// One software frame of the full REACTOR display at its editor size (450 x 198) on a display
// of scale 2: every curve row filled, a full MELTDOWN filament, lit steps and macro lanes. The
// interface ticks every 33 ms, so a frame must cost well below that.

#include "ui/reactor/ReactorPicture.h"
#include "ui/toolkit/MetalPictures.h"
#include "ui/toolkit/Palette.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

voskar::ReactorSnapshot busySnapshot(float w, float h)
{
    using voskar::ReactorSnapshot;
    voskar::setSkin(0);
    ReactorSnapshot s;
    s.colours = voskar::ReactorColours::fromPalette();
    std::array<float, 512> scope{};
    for (size_t k = 0; k < scope.size(); ++k)
        scope[k] = std::sin(static_cast<float>(k) * 0.07f) + 0.3f * std::sin(k * 0.31f);
    s.character = 5;
    s.characterColour = voskar::reactorCharacterColour(5).getARGB();
    voskar::buildFilament(s, scope.data(), 5, 0.7f, 1.5f, voskar::ReactorLayout::of(w, h));
    for (int row = 0; row < ReactorSnapshot::curveRows; ++row)
        voskar::fillCurveRow(s.curves[static_cast<size_t>(row)], 300.0f + 40.0f * row, 0.8f, 0.4f);
    s.curveCount = ReactorSnapshot::curveRows;
    s.curveHead = 7;
    s.peak = 0.6f;
    s.flash = 0.4f;
    s.cutoff = 1234.0f;
    s.filterEnvelope = 0.5f;
    s.voiceLevel = 0.4f;
    s.currentStep = 5;
    s.running = true;
    for (size_t k = 0; k < 16; ++k)
        s.stepFlags[k] = static_cast<uint8_t>(1 | (k % 3 == 0 ? 2 : 0) | (k % 5 == 0 ? 8 : 0));
    for (auto& lane : s.macroHistory)
        for (size_t j = 0; j < lane.size(); ++j)
            lane[j] = 0.5f + 0.4f * std::sin(static_cast<float>(j) * 0.1f);
    s.isotopeSeed = 0x123456789aull;
    return s;
}

void reactorSoftwareFrame(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI framework; // the font and picture caches need it
    const auto store = voskar::Metal::pictures(); // held, as the editor's look holds it
    constexpr float w = 450.0f, h = 198.0f, scale = 2.0f;
    const auto snapshot = busySnapshot(w, h);
    juce::Image image(juce::Image::ARGB, static_cast<int>(w * scale), static_cast<int>(h * scale),
                      true);
    voskar::ReactorPictureCache cache; // as the display keeps one
    for (auto _ : state)
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale));
        voskar::paintReactorPicture(g, snapshot, w, h, true, &cache);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(reactorSoftwareFrame)->Unit(benchmark::kMillisecond);
