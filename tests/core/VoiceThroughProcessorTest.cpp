// The instrument end to end: MIDI in, a prepared processor, audio out.

#include "support/ProcessorFixture.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace voskar::test
{
namespace
{

// Each test sets up a sound, renders one held note with play and judges the left channel it
// returns. fundamental turns that signal into a frequency, which the tests compare with the
// expected one in cents.
class VoiceThroughProcessor : public ProcessorTest
{
protected:
    static constexpr double rate = 48000.0;
    static constexpr int block = 512;

    // Renders `blocks` blocks, the note held from the first sample of the first block.
    std::vector<float> play(int note, int velocity, int blocks, int channels = 2)
    {
        std::vector<float> left;
        juce::AudioBuffer<float> buffer(channels, block);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                midi.addEvent(
                    juce::MidiMessage::noteOn(1, note, static_cast<juce::uint8>(velocity)), 0);
            processor->processBlock(buffer, midi);
            left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + block);
        }
        return left;
    }

    // Fundamental from zero crossings of a low-passed copy, over the settled part.
    static double fundamental(const std::vector<float>& x, size_t from)
    {
        int crossings = 0;
        double first = -1.0, last = -1.0;
        for (size_t i = from + 1; i < x.size(); ++i)
            if (x[i - 1] < 0.0f && x[i] >= 0.0f)
            {
                // A straight line between the two samples places the crossing between them: from
                // -0.25 to 0.75 it lies a quarter of a sample after the first. The divisor cannot
                // be zero, as one value is below zero and the other is not.
                const double t = static_cast<double>(i - 1) + x[i - 1] / (x[i - 1] - x[i]);
                if (first < 0.0)
                    first = t;
                last = t;
                ++crossings;
            }
        // n crossings enclose n - 1 periods. With fewer than two there is no period to measure,
        // and the 0 returned makes the cent comparison fail instead of passing by chance.
        return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
    }
};

TEST_F(VoiceThroughProcessor, ANoteSoundsAtItsPitchAndStaysFinite)
{
    prepare(*processor, rate, block);
    // A dark, resonance-free sound makes the fundamental dominate the zero crossings.
    setParameter(*processor, "snd.flt.cutoff", 300.0f);
    setParameter(*processor, "snd.flt.reso", 0.0f);
    setParameter(*processor, "snd.env.mod", 0.0f);
    const auto out = play(45, 90, 60);
    float peak = 0.0f;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.01f);
    // Before the output's repair and soft clip: nothing needed repairing or went past full scale.
    EXPECT_EQ(processor->nonFiniteCount.load(), 0);
    EXPECT_FALSE(processor->clipped.load());
    // Note 45 is the A at 110 Hz. Of the 30720 samples the first 9600, or 0.2 s, are skipped so
    // that the start of the note does not count. One cent here is about 0.06 Hz.
    EXPECT_NEAR(1200.0 * std::log2(fundamental(out, 9600) / 110.0), 0.0, 1.0);
    EXPECT_TRUE(processor->telemetry.snapshot().voiceActive);

    // The displays' scope ring holds the last 2048 voice samples.
    float scopePeak = 0.0f;
    for (const auto& sample : processor->voiceScope.samples)
        scopePeak = std::max(scopePeak, std::abs(sample.load()));
    EXPECT_GT(scopePeak, 0.01f);
    // The index moves on by one for each rendered sample: 60 * 512 = 30720 is 15 full turns of
    // 2048, which brings it back to 0.
    EXPECT_EQ(processor->voiceScope.writeIndex.load(), (60 * block) % VoiceScopeRing::size);
}

TEST_F(VoiceThroughProcessor, TuneMasterTuneAndPitchBendMoveThePitch)
{
    struct Case
    {
        float tune, masterTune, pbRange;
        int wheel; // 8192 is the centre
        double hz;
    };
    // Twelve semitones up double the 110 Hz, and a reference of 432 Hz scales it by 432 / 440 to
    // 108. The wheel at 0 bends down by the full range, here an octave. At 16383 it is 8191 steps
    // above the centre, just short of the full two semitones, hence the factor 8191 / 8192.
    const Case cases[] = {
        {0.0f, 440.0f, 2.0f, 8192, 110.0},
        {12.0f, 440.0f, 2.0f, 8192, 220.0},
        {0.0f, 432.0f, 2.0f, 8192, 108.0},
        {0.0f, 440.0f, 12.0f, 0, 55.0},
        {0.0f, 440.0f, 2.0f, 16383, 110.0 * std::pow(2.0, 2.0 * 8191.0 / 8192.0 / 12.0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "tune " << c.tune << ", master " << c.masterTune
                                        << ", range " << c.pbRange << ", wheel " << c.wheel);
        // A new processor for each row, so that no tuning, bend or held note carries over from the
        // row before.
        destroyOnMessageThread(processor);
        processor = makeProcessor();
        setParameter(*processor, "snd.flt.cutoff", 300.0f);
        setParameter(*processor, "snd.flt.reso", 0.0f);
        setParameter(*processor, "snd.env.mod", 0.0f);
        setParameter(*processor, "snd.osc.tune", c.tune);
        setParameter(*processor, "main.masterTune", c.masterTune);
        setParameter(*processor, "main.pbRange", c.pbRange);
        prepare(*processor, rate, block);
        processor->handleMidiMessage(juce::MidiMessage::pitchWheel(1, c.wheel), 0);
        const auto out = play(45, 90, 60);
        // Within one cent.
        EXPECT_NEAR(1200.0 * std::log2(fundamental(out, 9600) / c.hz), 0.0, 1.0);
    }
}

TEST_F(VoiceThroughProcessor, ReportedLatencyFollowsTheOversamplerInUse)
{
    for (const auto& [quality, latency] : {std::pair{0.0f, 6}, std::pair{1.0f, 8}})
    {
        // The quality is set before prepare, and the latency is read after it. The short render
        // then shows that the note still sounds with that setting.
        setParameter(*processor, "main.quality", quality);
        prepare(*processor, rate, block);
        EXPECT_EQ(processor->getLatencySamples(), latency);
        const auto out = play(45, 90, 10);
        EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.01f);
    }
}

} // namespace
} // namespace voskar::test
