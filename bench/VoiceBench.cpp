// The voice with its oversampled filter and drive, without a processor: output samples per
// second at x2 and x4.

#include "engine/AcidVoice.h"
#include "engine/ChunkControls.h"
#include "engine/Contamination.h"
#include "engine/LadderFilter.h"
#include "engine/OversampledSoundPath.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

void voiceWithFilterAndDrive(benchmark::State& state)
{
    const int factor = static_cast<int>(state.range(0));
    constexpr double rate = 48000.0;
    constexpr int block = 512;

    voskar::AcidVoice voice;
    voice.prepare(rate);
    voskar::LadderFilter filter;
    voskar::setOversampledRate(filter, factor * rate);
    voskar::Contamination drive;
    drive.prepare(factor * rate);
    drive.setParameters(2, 0.6f, 1.0f, 0.0f, 0.0f);
    juce::dsp::Oversampling<float> oversampler(
        1, factor == 4 ? 2 : 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true,
        true);
    oversampler.initProcessing(2048);

    voskar::VoiceParams params;
    params.resonance = 0.8f;
    voice.setParameters(params, 0.0);
    float offsets[voskar::AcidVoice::modTargetCount] = {};
    voice.setModulationOffsets(offsets);
    voice.pressNote(45, true, false);

    std::vector<float> osc(block), cutoff(block), gain(block), reso(block, 0.8f),
        driveStream(block, 0.6f), mix(block, 1.0f), tone(block, 0.0f);
    voskar::SoundPathControls controls;
    controls.cutoff = cutoff.data();
    controls.resonance = reso.data();
    controls.drive = driveStream.data();
    controls.mix = mix.data();
    controls.tone = tone.data();
    controls.character = 2;

    for (auto _ : state)
    {
        for (int pos = 0; pos < block; pos += 16)
            voice.render(osc.data(), cutoff.data(), gain.data(), pos, 16);
        voskar::processSoundPath(oversampler, osc.data(), block, filter, drive, controls);
        benchmark::DoNotOptimize(osc.data());
    }
    state.SetItemsProcessed(state.iterations() * block);
}

} // namespace

BENCHMARK(voiceWithFilterAndDrive)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);
