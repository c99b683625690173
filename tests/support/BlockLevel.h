#pragma once

// The peak and finiteness of everything a render has produced so far.

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace voskar::test
{

struct BlockLevel
{
    float peak = 0.0f;
    bool finite = true;

    void add(const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const float sample = buffer.getSample(channel, i);
                finite = finite && std::isfinite(sample);
                peak = std::max(peak, std::abs(sample));
            }
    }
};

} // namespace voskar::test
