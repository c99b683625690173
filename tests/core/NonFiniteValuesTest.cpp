// A value that is not finite, from a host's automation or its transport, never reaches the
// sound: the instrument plays on as if the parameter stood at its default, and is back to
// normal within a block once the value returns.

#include "support/ProcessorFixture.h"
#include "support/TestPlayHead.h"

#include <limits>

namespace voskar::test
{
namespace
{

constexpr int blockLength = 512;
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

double rmsDb(const juce::AudioBuffer<float>& buffer)
{
    const double rms = buffer.getRMSLevel(0, 0, buffer.getNumSamples());
    return 20.0 * std::log10(rms + 1e-12);
}

// Two instruments given the same notes; one of them gets a NaN for one block.
TEST(NonFiniteValues, ANaNForOneBlockLeavesEveryParameterSoundingNormally)
{
    auto reference = makeProcessor();
    auto hit = makeProcessor();
    for (auto* p : {reference.get(), hit.get()})
        prepare(*p, 48000.0, blockLength);
    juce::AudioBuffer<float> a(2, blockLength), b(2, blockLength);
    const auto both = [&](const juce::MidiBuffer& midi) {
        juce::MidiBuffer m1(midi), m2(midi);
        reference->processBlock(a, m1);
        hit->processBlock(b, m2);
    };

    const auto& list = hit->getParameters();
    int tried = 0;
    for (int i = 0; i < list.size(); ++i)
    {
        auto* parameter = list[i];
        if (!parameter->isAutomatable())
            continue;
        ++tried;
        const auto name = parameter->getName(64);
        const float value = parameter->getValue();

        // The NaN block ends one note and starts a loud (DOSE) one, so releases, attacks and
        // the DOSE envelope all run through it.
        const int note = 36 + (i % 24);
        juce::MidiBuffer change;
        change.addEvent(juce::MidiMessage::allNotesOff(1), 0);
        change.addEvent(juce::MidiMessage::noteOn(1, note, static_cast<juce::uint8>(127)), 256);
        parameter->setValueNotifyingHost(nan);
        both(change);
        parameter->setValueNotifyingHost(value);
        both({});
        both({});

        ASSERT_EQ(hit->nonFiniteCount.load(), 0) << name;
        EXPECT_GT(rmsDb(a), -40.0) << name; // the reference sounds
        EXPECT_NEAR(rmsDb(b), rmsDb(a), 1.0) << name;
    }
    EXPECT_GT(tried, 200);
    destroyOnMessageThread(reference);
    destroyOnMessageThread(hit);
}

// A NaN tempo from the host counts as 120 BPM: the sequencer plays the same notes.
TEST(NonFiniteValues, ANaNHostTempoPlaysAtOneHundredAndTwenty)
{
    const auto noteOns = [](double bpm) {
        auto processor = makeProcessor();
        setParameter(*processor, "seq.on", 1.0f);
        setParameter(*processor, "main.midiOut", 1.0f);
        prepare(*processor, 48000.0, blockLength);
        TestPlayHead head;
        head.bpm = bpm;
        head.playing = true;
        processor->setPlayHead(&head);
        juce::AudioBuffer<float> buffer(2, blockLength);
        std::vector<int> ons;
        for (int k = 0; k < 94; ++k) // about a second
        {
            head.ppq = k * blockLength / 24000.0;
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
            for (const auto m : midi)
                if (m.getMessage().isNoteOn())
                    ons.push_back(k * blockLength + m.samplePosition);
        }
        processor->setPlayHead(nullptr);
        destroyOnMessageThread(processor);
        return ons;
    };
    const auto expected = noteOns(120.0);
    ASSERT_GE(expected.size(), 6u);
    EXPECT_EQ(noteOns(std::numeric_limits<double>::quiet_NaN()), expected);
}

} // namespace
} // namespace voskar::test
