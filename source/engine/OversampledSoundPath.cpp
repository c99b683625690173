#include "engine/OversampledSoundPath.h"

#include <juce_dsp/juce_dsp.h>

namespace voskar
{

void runOversampledPath(float* highRate, int baseCount, int factor, LadderFilter& filter,
                        Contamination& drive, const SoundPathControls& controls) noexcept
{
    const int total = baseCount * factor;
    for (int i = 0; i < total; ++i)
    {
        if (i % factor == 0)
        {
            const int base = i / factor;
            filter.setControl(controls.cutoff[base], controls.resonance[base], controls.bassBoost,
                              controls.peakMode);
            if (base % 16 == 0)
                drive.setParameters(controls.character, controls.drive[base], controls.mix[base],
                                    controls.tone[base], controls.lowKeepHz);
        }
        highRate[i] = drive.processSample(filter.processSample(highRate[i]));
    }
}

void processSoundPath(juce::dsp::Oversampling<float>& oversampler, float* voice, int count,
                      LadderFilter& filter, Contamination& drive,
                      const SoundPathControls& controls) noexcept
{
    if (count <= 0)
        return;
    float* channels[] = {voice};
    juce::dsp::AudioBlock<float> block(channels, 1, static_cast<size_t>(count));
    auto up = oversampler.processSamplesUp(block);
    runOversampledPath(up.getChannelPointer(0), count,
                       static_cast<int>(oversampler.getOversamplingFactor()), filter, drive,
                       controls);
    oversampler.processSamplesDown(block);
}

} // namespace voskar
