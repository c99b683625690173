// The instrument stays finite and below full scale whatever the settings, rates and blocks:
// measured before the output's repair step and soft clip, which would hide a fault.

#include "core/ParameterLayout.h"
#include "support/ProcessorFixture.h"

namespace voskar::test
{
namespace
{

enum class Extreme
{
    allMinimum,
    allMaximum,
    alternating, // even rows at their minimum, odd rows at their maximum
};

void setSoundParameters(VoskarAudioProcessor& processor, Extreme extreme)
{
    int row = 0;
    for (const auto& spec : parameterTable())
    {
        ++row;
        // Only the sound: the sequencer, bypass and global switches would silence or reroute it.
        if (!spec.id.startsWith("snd.") || spec.id.startsWith("snd.fx"))
            continue;
        const bool high =
            extreme == Extreme::allMaximum || (extreme == Extreme::alternating && row % 2 == 1);
        setParameter(processor, spec.id, high ? spec.max : spec.min);
    }
    // The limiter holds the peaks 1.5 dB below full scale before the volume; the volume's own
    // boost above that is the player's choice, and the soft clip's job.
    if (extreme != Extreme::allMinimum)
        setParameter(processor, "snd.out.volume", 0.0f);
}

struct Case
{
    Extreme extreme;
    double rate;
    int block;
    float quality;
};

TEST(SoundExtremes, OutputIsFiniteAndBelowFullScaleAtEveryExtreme)
{
    const Case cases[] = {
        {Extreme::allMinimum, 44100.0, 1, 0.0f},     {Extreme::allMaximum, 44100.0, 4096, 1.0f},
        {Extreme::allMaximum, 48000.0, 64, 0.0f},    {Extreme::alternating, 48000.0, 4096, 1.0f},
        {Extreme::allMinimum, 96000.0, 333, 1.0f},   {Extreme::allMaximum, 96000.0, 1, 0.0f},
        {Extreme::alternating, 192000.0, 512, 0.0f}, {Extreme::allMaximum, 192000.0, 2048, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "extreme " << static_cast<int>(c.extreme) << " at " << c.rate
                     << " Hz, blocks of " << c.block << ", quality " << c.quality);
        auto processor = makeProcessor();
        setSoundParameters(*processor, c.extreme);
        setParameter(*processor, "main.quality", c.quality);
        prepare(*processor, c.rate, c.block);

        juce::AudioBuffer<float> buffer(2, c.block);
        const int total = static_cast<int>(c.rate * 0.4);
        const int notes[] = {24, 96, 36, 108, 0 + 16, 127};
        for (int done = 0, k = 0; done < total; done += c.block, ++k)
        {
            juce::MidiBuffer midi;
            // Overlapping notes (slides), some loud enough for DOSE, and an occasional bend.
            if (done % (total / 6) < c.block)
                midi.addEvent(juce::MidiMessage::noteOn(1, notes[(done / (total / 6)) % 6],
                                                        static_cast<juce::uint8>(k % 2 ? 127 : 60)),
                              0);
            if (k % 37 == 0)
                midi.addEvent(juce::MidiMessage::pitchWheel(1, (k * 977) % 16384), 0);
            processor->processBlock(buffer, midi);
            // What comes before the repair and the soft clip: no sample needed repairing,
            // and none went above full scale on its way to the cap.
            ASSERT_EQ(processor->nonFiniteCount.load(), 0) << "block " << k;
            ASSERT_FALSE(processor->clipped.load()) << "block " << k;
        }
        destroyOnMessageThread(processor);
    }
}

// The whole instrument is deterministic: two instances given the same notes, and prepared
// again between renders as a host does on a settings change, produce the same bits.
TEST(SoundExtremes, NoisyRenderRepeatsBitIdenticallyAcrossInstancesAndPrepares)
{
    auto render = [](VoskarAudioProcessor& processor) {
        std::vector<float> out;
        juce::AudioBuffer<float> buffer(2, 256);
        for (int b = 0; b < 20; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(100)), 0);
            processor.processBlock(buffer, midi);
            out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + 256);
        }
        return out;
    };
    auto session = [&] {
        auto processor = makeProcessor();
        setParameter(*processor, "snd.noise.level", 100.0f);
        setParameter(*processor, "snd.osc.shape", 1.0f);
        prepare(*processor, 48000.0, 256);
        auto first = render(*processor);
        prepare(*processor, 48000.0, 256);
        auto second = render(*processor);
        destroyOnMessageThread(processor);
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };

    const auto a = session();
    const auto b = session();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
}

} // namespace
} // namespace voskar::test
