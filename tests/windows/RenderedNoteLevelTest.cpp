// The level of one rendered note, as figures that the Linux and the Windows build both assert:
// the Windows build (another compiler, C runtime and maths library) must sound like the Linux
// one. When the instrument's sound is meant to change, measure again on Linux and update them.

#include "support/ProcessorFixture.h"

#include <cmath>

namespace voskar::test
{
namespace
{

// Note 45 at velocity 100 on the default sound, held for 48 blocks of 512 at 48 kHz.
constexpr double referenceRmsDb = -22.473;
constexpr double referencePeakDb = -11.166;
constexpr double toleranceDb = 0.05;

struct Level
{
    double rmsDb = -999.0;
    double peakDb = -999.0;
};

Level renderNote(VoskarAudioProcessor& processor)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    prepare(processor, rate, block);

    juce::AudioBuffer<float> buffer(2, block);
    double sumOfSquares = 0.0;
    float peak = 0.0f;
    for (int b = 0; b < 48; ++b)
    {
        juce::MidiBuffer midi;
        if (b == 0)
            midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(100)), 0);
        processor.processBlock(buffer, midi);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < block; ++i)
            {
                const float sample = buffer.getSample(channel, i);
                sumOfSquares += static_cast<double>(sample) * sample;
                peak = std::max(peak, std::abs(sample));
            }
    }
    const double samples = 48.0 * block * buffer.getNumChannels();
    return {10.0 * std::log10(sumOfSquares / samples), 20.0 * std::log10(peak)};
}

using RenderedNote = ProcessorTest;

TEST_F(RenderedNote, HasTheLevelBothPlatformsAssert)
{
    const auto level = renderNote(*processor);
    EXPECT_NEAR(level.rmsDb, referenceRmsDb, toleranceDb);
    EXPECT_NEAR(level.peakDb, referencePeakDb, toleranceDb);
}

} // namespace
} // namespace voskar::test
