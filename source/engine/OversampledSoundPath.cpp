#include "engine/OversampledSoundPath.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>

namespace voskar
{

void runOversampledPath(float* highRate, int baseCount, int factor, LadderFilter& filter,
                        Contamination& drive, const SoundPathControls& controls) noexcept
{
    // In runs of 16 base-rate samples, from one drive setting to the next: the filter over the
    // run, then the drive over it. Neither reads the other's state, so the order of their
    // samples does not change the result.
    constexpr int run = 16;
    for (int base = 0; base < baseCount; base += run)
    {
        const int count = std::min(run, baseCount - base);
        float* x = highRate + base * factor;
        drive.setParameters(controls.character, controls.drive[base], controls.mix[base],
                            controls.tone[base], controls.lowKeepHz);
        filter.processOversampled(x, count, factor, controls.cutoff + base,
                                  controls.resonance + base, controls.bassBoost, controls.peakMode);
        drive.process(x, count * factor);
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
