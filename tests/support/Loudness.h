#pragma once

// Integrated loudness as broadcasters measure it (ITU-R BS.1770): each channel through the
// two-stage K filter, mean squares over 400 ms blocks that start every 100 ms, blocks below
// -70 LUFS dropped, then blocks more than 10 LU below the loudness of the rest dropped. Written
// for 48 kHz, the rate the factory library is rendered at.

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

namespace voskar::test
{

struct Biquad
{
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;

    double process(double x) noexcept
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K filter's coefficients at 48 kHz as the recommendation tabulates them: a high shelf of
// about +4 dB (the head's effect) followed by a second-order high pass near 38 Hz.
inline std::vector<double> kWeighted(const float* samples, int count)
{
    Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                 0.73248077421585};
    Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
    std::vector<double> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] = highPass.process(shelf.process(samples[i]));
    return out;
}

// The integrated loudness of a 48 kHz buffer in LUFS; -200 when every block is gated away
// (silence, or a buffer shorter than one block).
inline double integratedLoudness(const juce::AudioBuffer<float>& buffer)
{
    constexpr int blockLength = 19200; // 400 ms
    constexpr int hop = 4800;          // 75 % overlap
    const int samples = buffer.getNumSamples();
    std::vector<std::vector<double>> weighted;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        weighted.push_back(kWeighted(buffer.getReadPointer(channel), samples));

    // Per block the channel-summed mean square (left and right both weigh 1).
    std::vector<double> blocks;
    for (int start = 0; start + blockLength <= samples; start += hop)
    {
        double power = 0.0;
        for (const auto& channel : weighted)
        {
            double sum = 0.0;
            for (int i = start; i < start + blockLength; ++i)
                sum += channel[static_cast<size_t>(i)] * channel[static_cast<size_t>(i)];
            power += sum / blockLength;
        }
        blocks.push_back(power);
    }

    const auto loudness = [](double power) {
        return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : -200.0;
    };
    const auto gatedMean = [&](double gate) {
        double sum = 0.0;
        int n = 0;
        for (const double power : blocks)
            if (loudness(power) > gate)
            {
                sum += power;
                ++n;
            }
        return n > 0 ? sum / n : 0.0;
    };
    const double ungated = gatedMean(-70.0);
    if (ungated <= 0.0)
        return -200.0;
    return loudness(gatedMean(loudness(ungated) - 10.0));
}

} // namespace voskar::test
