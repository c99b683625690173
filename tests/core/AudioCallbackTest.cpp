// The block frame as a host drives it: transport, requests, telemetry, MIDI in and out.

#include "support/ProcessorFixture.h"
#include "support/TestPlayHead.h"

#include <limits>

namespace voskar::test
{
namespace
{

class AudioCallback : public ProcessorTest
{
protected:
    // Runs blocks with empty MIDI through one reused buffer, so a block's output is the next
    // block's input. The length may differ from the prepared size, which the block length test
    // relies on.
    void render(int blocks, int length = 512)
    {
        juce::AudioBuffer<float> buffer(2, length);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
        }
    }

    TestPlayHead head;
};

TEST_F(AudioCallback, BeforePrepareTheBlockIsSilentAndMidiPassesThrough)
{
    juce::AudioBuffer<float> buffer(2, 128);
    // A non-zero input sample, so the silence check below fails if the block is merely left as it
    // came.
    buffer.setSample(1, 5, 0.4f);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 40, static_cast<juce::uint8>(90)), 3);
    processor->processBlock(buffer, midi);
    EXPECT_EQ(buffer.getMagnitude(0, 128), 0.0f);
    EXPECT_EQ(midi.getNumEvents(), 1);
    EXPECT_EQ(processor->blockCount.load(), 0);
}

TEST_F(AudioCallback, TempoIsClampedAndDefaultsWithoutAPlayHead)
{
    prepare(*processor, 48000.0, 256);
    // Host tempo against the tempo used: finite values clamp to 20..400, while an absent, NaN or
    // infinite one gives 120. Infinity must not end at 400, so the finite check has to come before
    // the clamp.
    const std::pair<std::optional<double>, double> cases[] = {
        {10.0, 20.0},
        {1000.0, 400.0},
        {133.0, 133.0},
        {std::nullopt, 120.0},
        {std::numeric_limits<double>::quiet_NaN(), 120.0},
        {std::numeric_limits<double>::infinity(), 120.0}};
    processor->setPlayHead(&head);
    for (const auto& [host, used] : cases)
    {
        head.bpm = host;
        render(1, 256);
        EXPECT_DOUBLE_EQ(processor->currentTempo, used);
    }
    processor->setPlayHead(nullptr);
    render(1, 256);
    EXPECT_DOUBLE_EQ(processor->currentTempo, 120.0);
}

TEST_F(AudioCallback, ServesPanicAndPositionResetOnce)
{
    prepare(*processor, 48000.0, 512);
    render(4);
    EXPECT_EQ(processor->sampleCounter, 2048);

    processor->positionResetRequest = true;
    processor->panicRequest = true;
    render(1);
    // The reset is served before the block is counted: 0 + 512, not 2048 + 512 and not 0.
    EXPECT_EQ(processor->sampleCounter, 512) << "counted from 0 again";
    EXPECT_EQ(processor->panicCount.load(), 1);
    EXPECT_FALSE(processor->panicRequest.load());
    render(1);
    EXPECT_EQ(processor->panicCount.load(), 1);
}

TEST_F(AudioCallback, SurvivesEveryBlockLengthAndCountsTheLargest)
{
    prepare(*processor, 48000.0, 512);
    // Only 512 was announced in prepare, so 2049 and 8192 exceed it, and the empty block adds
    // nothing to the counter.
    for (int length : {0, 1, 7, 512, 2049, 8192})
        render(1, length);
    EXPECT_EQ(processor->largestBlock.load(), 8192);
    EXPECT_EQ(processor->sampleCounter, 1 + 7 + 512 + 2049 + 8192);
}

TEST_F(AudioCallback, PublishesTelemetryAtMostAHundredAndTwentyTimesASecond)
{
    prepare(*processor, 48000.0, 32);
    // 1500 blocks of 32 samples are 48000 samples, so publishing once a block would give 1500 and
    // break the upper bound.
    render(1500, 32); // one second
    const int published = processor->telemetry.snapshot().publishCount;
    EXPECT_GT(published, 100);
    EXPECT_LE(published, 121);
    EXPECT_EQ(processor->blockCount.load(), 1500);
}

TEST_F(AudioCallback, StandaloneMidiClockOutFollowsItsOwnTransport)
{
    // The fixture's processor is replaced, and the old one goes on the message thread before the
    // standalone one is made.
    destroyOnMessageThread(processor);
    processor = makeStandaloneProcessor();
    ASSERT_TRUE(processor->hasOwnTransport());
    prepare(*processor, 48000.0, 24000); // half a second: one beat at 120
    onMessageThread([&] { setParameter(*processor, "main.midiOut", 1.0f); });

    processor->transportPlaying = true;
    juce::AudioBuffer<float> buffer(2, 24000);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);

    int clocks = 0, starts = 0;
    for (const auto m : midi)
    {
        if (m.getMessage().isMidiClock())
        {
            // A beat is 24000 samples at 120 BPM, so 24 ticks lie 1000 samples apart: 0, 1000, up
            // to 23000. A tick at 24000 would belong to the next block.
            EXPECT_EQ(m.samplePosition % 1000, 0) << "24 ticks a beat from the transport origin";
            ++clocks;
        }
        starts += m.getMessage().isMidiStart() ? 1 : 0;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(clocks, 24);

    processor->transportPlaying = false;
    // The block wrote its output into this same buffer; without clearing, the old start and clocks
    // would go back in as input and spoil the count below.
    midi.clear();
    processor->processBlock(buffer, midi);
    // Exactly one event: the stop goes out and no clock tick follows it.
    ASSERT_EQ(midi.getNumEvents(), 1);
    EXPECT_TRUE((*midi.begin()).getMessage().isMidiStop());
}

} // namespace
} // namespace voskar::test
