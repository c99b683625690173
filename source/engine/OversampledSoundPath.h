#pragma once

#include "engine/Contamination.h"
#include "engine/LadderFilter.h"
#include "engine/SoundPathControls.h"

namespace juce::dsp
{
template<typename SampleType>
class Oversampling;
} // namespace juce::dsp

namespace voskar
{

// Filter, DC blocker and drive over an up-sampled sub-block of baseCount base-rate samples
// (baseCount x factor samples in highRate, processed in place). The filter follows the streams
// once per base-rate sample, the drive stage every 16 base-rate samples of the sub-block.
void runOversampledPath(float* highRate, int baseCount, int factor, LadderFilter& filter,
                        Contamination& drive, const SoundPathControls& controls) noexcept;

// The whole oversampled part for one sub-block of at most the oversampler's prepared length: the
// voice's oscillator stream is up-sampled, run through runOversampledPath and down-sampled back in
// place. The gain stream is applied by the caller afterwards.
void processSoundPath(juce::dsp::Oversampling<float>& oversampler, float* voice, int count,
                      LadderFilter& filter, Contamination& drive,
                      const SoundPathControls& controls) noexcept;

} // namespace voskar
