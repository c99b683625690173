// The loudness measure the factory library is levelled by, checked on signals of known loudness.

#include "support/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace voskar::test
{
namespace
{

juce::AudioBuffer<float> sine(double hz, double dbfs, double seconds, bool left, bool right)
{
    const int n = static_cast<int>(48000.0 * seconds);
    juce::AudioBuffer<float> buffer(2, n);
    buffer.clear();
    const double amplitude = std::pow(10.0, dbfs / 20.0);
    for (int i = 0; i < n; ++i)
    {
        const auto x = static_cast<float>(
            amplitude * std::sin(juce::MathConstants<double>::twoPi * hz * i / 48000.0));
        if (left)
            buffer.setSample(0, i, x);
        if (right)
            buffer.setSample(1, i, x);
    }
    return buffer;
}

TEST(LoudnessMeasure, ReadsKnownSignals)
{
    struct Case
    {
        const char* what;
        double hz, dbfs;
        bool left, right;
        double lufs;
    };
    // A 1 kHz tone passes the K filter at about +0.69 dB, which the -0.691 offset cancels; one
    // channel carries half the power of two.
    const Case cases[] = {
        {"1 kHz -20 dBFS, both channels", 1000.0, -20.0, true, true, -20.0},
        {"1 kHz -20 dBFS, left only", 1000.0, -20.0, true, false, -23.0},
        {"1 kHz -20 dBFS, right only", 1000.0, -20.0, false, true, -23.0},
        {"1 kHz -30 dBFS, both channels", 1000.0, -30.0, true, true, -30.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(integratedLoudness(sine(c.hz, c.dbfs, 5.0, c.left, c.right)), c.lufs, 0.1)
            << c.what;
}

TEST(LoudnessMeasure, WeighsLowBassLessAndGatesQuietStretches)
{
    // The K filter's high pass takes about 4.6 dB more off 50 Hz than off 1 kHz...
    const double low = integratedLoudness(sine(50.0, -20.0, 5.0, true, true));
    EXPECT_LT(low, -23.5);
    EXPECT_GT(low, -25.5);

    // ...and silence does not drag the reading down: 2 s of tone and 3 s of silence read as the
    // tone (ungated, the mean would be 4 dB lower); only the blocks across the tone's end, part
    // tone and part silence, take a few tenths off.
    auto gapped = sine(1000.0, -20.0, 5.0, true, true);
    gapped.clear(96000, gapped.getNumSamples() - 96000);
    EXPECT_NEAR(integratedLoudness(gapped), -20.0, 0.4);

    // A stretch 20 dB down falls under the relative gate, one 6 dB down does not.
    auto stepped = sine(1000.0, -20.0, 6.0, true, true);
    stepped.applyGain(144000, 144000, std::pow(10.0f, -20.0f / 20.0f));
    EXPECT_NEAR(integratedLoudness(stepped), -20.0, 0.3); // blocks across the step count a little
    auto mild = sine(1000.0, -20.0, 6.0, true, true);
    mild.applyGain(144000, 144000, 0.5f);
    EXPECT_LT(integratedLoudness(mild), -21.0);

    juce::AudioBuffer<float> silence(2, 48000 * 2);
    silence.clear();
    EXPECT_LT(integratedLoudness(silence), -100.0);
}

} // namespace
} // namespace voskar::test
