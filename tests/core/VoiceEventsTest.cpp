// Events reach the voice at their sample and in their order; step knob locks ride on them.

#include "support/ProcessorFixture.h"

namespace voskar::test
{
namespace
{

class VoiceEvents : public ProcessorTest
{
protected:
    void SetUp() override
    {
        ProcessorTest::SetUp();
        prepare(*processor, 48000.0, 512);
    }

    juce::AudioBuffer<float> renderBlock(int length = 512)
    {
        juce::AudioBuffer<float> buffer(2, length);
        juce::MidiBuffer midi;
        processor->processBlock(buffer, midi);
        return buffer;
    }

    static SequencerEvent note(int n, bool on, int step = -1)
    {
        SequencerEvent e;
        e.note = n;
        e.noteOn = on;
        e.step = step;
        return e;
    }
};

TEST_F(VoiceEvents, ANoteStartsAtItsSampleInsideTheBlock)
{
    processor->pushVoiceEvent(note(45, true), 300);
    const auto buffer = renderBlock();
    EXPECT_EQ(buffer.getMagnitude(0, 0, 300), 0.0f);
    EXPECT_GT(buffer.getMagnitude(0, 320, 192), 0.0f);
    EXPECT_EQ(processor->voiceEvents.count, 0);

    // An event beyond the block waits for its own block.
    processor->pushVoiceEvent(note(45, false), 512 + 700);
    renderBlock();
    EXPECT_EQ(processor->voiceEvents.count, 1);
    EXPECT_EQ(processor->voice.heldNoteCount(), 1);
    renderBlock();
    EXPECT_EQ(processor->voice.heldNoteCount(), 0);
}

TEST_F(VoiceEvents, EventsAtOneSampleApplyInTheOrderTheyArrived)
{
    processor->pushVoiceEvent(note(50, true), 100);
    processor->pushVoiceEvent(note(50, false), 100);
    processor->pushVoiceEvent(note(52, false), 200);
    processor->pushVoiceEvent(note(52, true), 200);
    renderBlock();
    EXPECT_EQ(processor->voice.heldNoteCount(), 1);
    EXPECT_DOUBLE_EQ(processor->voice.targetPitch(), 52.0);
}

TEST_F(VoiceEvents, StepKnobLocksHoldUntilANoteWithoutThem)
{
    auto locked = note(40, true, 3);
    locked.knobValue[1] = 255; // cutoff at the top of its range
    locked.knobValue[2] = 1;   // resonance at the bottom
    processor->pushVoiceEvent(locked, 0);
    renderBlock();
    EXPECT_FLOAT_EQ(processor->voice.parameters().cutoff, 12000.0f);
    EXPECT_FLOAT_EQ(processor->voice.parameters().resonance, 0.0f);
    EXPECT_FLOAT_EQ(processor->lockedResonance, 0.0f);

    renderBlock(); // the lock survives the next block's hand-over
    EXPECT_FLOAT_EQ(processor->voice.parameters().cutoff, 12000.0f);

    processor->pushVoiceEvent(note(41, true), processor->sampleCounter); // a MIDI note: no locks
    renderBlock();
    EXPECT_NEAR(processor->voice.parameters().cutoff, 800.0f, 0.01f);
    EXPECT_NEAR(processor->voice.parameters().resonance, 0.4f, 1e-6f);
    EXPECT_FLOAT_EQ(processor->lockedResonance, -1.0f);
}

// A lock that changes nothing audible (the DOSE amount on a plain note) leaves the ISOTOPE
// drift running on: the render equals one without the lock, sample for sample.
TEST_F(VoiceEvents, AKnobLockMidBlockLeavesTheDriftClockRunning)
{
    auto render = [](bool withLock) {
        auto p = makeProcessor();
        setParameter(*p, "chr.age", 100.0f);
        p->isotopeCode = 0x5A5A5A5A5Aull;
        prepare(*p, 48000.0, 512);
        juce::AudioBuffer<float> buffer(2, 512);
        std::vector<float> out;
        for (int b = 0; b < 8; ++b)
        {
            if (b == 1)
            {
                auto e = note(45, true, 2);
                if (withLock)
                    e.knobValue[5] = 200;
                p->pushVoiceEvent(e, p->sampleCounter + 300);
            }
            juce::MidiBuffer midi;
            p->processBlock(buffer, midi);
            out.insert(out.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + 512);
        }
        destroyOnMessageThread(p);
        return out;
    };
    const auto plain = render(false);
    const auto locked = render(true);
    ASSERT_EQ(plain.size(), locked.size());
    float largest = 0.0f, difference = 0.0f;
    for (size_t i = 0; i < plain.size(); ++i)
    {
        largest = std::max(largest, std::abs(plain[i]));
        difference = std::max(difference, std::abs(plain[i] - locked[i]));
    }
    EXPECT_GT(largest, 0.01f);
    EXPECT_EQ(difference, 0.0f);
}

TEST_F(VoiceEvents, AllNotesOffAndPanicSilenceTheVoice)
{
    processor->pushVoiceEvent(note(45, true), 0);
    processor->pushVoiceEvent(note(49, true), 10);
    renderBlock();
    ASSERT_EQ(processor->voice.heldNoteCount(), 2);
    processor->pushVoiceEvent(note(allNotesOffNote, false), processor->sampleCounter);
    renderBlock();
    EXPECT_EQ(processor->voice.heldNoteCount(), 0);

    processor->pushVoiceEvent(note(45, true), processor->sampleCounter);
    renderBlock();
    processor->panicRequest = true;
    processor->pushVoiceEvent(note(47, true), processor->sampleCounter + 100);
    const auto after = renderBlock();
    EXPECT_EQ(processor->voice.heldNoteCount(), 0) << "panic drops what was waiting too";
    EXPECT_EQ(after.getMagnitude(0, 256, 256), 0.0f);
}

TEST_F(VoiceEvents, AHeldBackSoundChangesExactlyAtTheNextBarLine)
{
    setParameter(*processor, "seq.on",
                 1.0f); // free-running sequencer at 120 BPM: a bar is 96000 samples
    renderBlock();
    ASSERT_TRUE(processor->sequencerRunning.load());

    processor->soundChangePending = true; // what a preset load "At Bar" arms
    setParameter(*processor, "snd.flt.cutoff", 5000.0f);
    const int64_t bar = 96000;
    while (processor->sampleCounter + 512 <= bar)
    {
        renderBlock();
        ASSERT_NEAR(processor->voice.parameters().cutoff, 800.0f, 0.01f)
            << processor->sampleCounter;
    }
    renderBlock(); // the block that holds the bar line
    EXPECT_FALSE(processor->soundChangePending.load());
    EXPECT_NEAR(processor->voice.parameters().cutoff, 5000.0f, 0.5f);
}

TEST_F(VoiceEvents, TheNewSoundStartsOnTheBarSampleInsideItsBlock)
{
    // Blocks of 1000 put the bar line (sample 96000) at offset 0 of block 96: use 700 instead,
    // so the line falls inside a block (96000 = 137 * 700 + 100).
    prepare(*processor, 48000.0, 700);
    setParameter(*processor, "seq.on", 1.0f);
    setParameter(*processor, "snd.out.volume", 0.0f);
    juce::AudioBuffer<float> buffer(2, 700);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    processor->soundChangePending = true;
    setParameter(*processor, "snd.out.volume", -48.0f); // held back with the rest of the sound
    while (processor->sampleCounter < 137 * 700)
    {
        processor->processBlock(buffer, midi);
        ASSERT_FLOAT_EQ(processor->volumeDb, 0.0f);
    }
    processor->processBlock(buffer, midi); // holds the bar line at offset 100
    EXPECT_FALSE(processor->soundChangePending.load());
    EXPECT_FLOAT_EQ(processor->volumeDb, -48.0f);
}

TEST_F(VoiceEvents, ABarMarkerThatFindsNoRoomIsTriedAgain)
{
    setParameter(*processor, "seq.on", 1.0f);
    renderBlock();
    processor->soundChangePending = true;
    // Fill the event list with far-future events so the marker cannot be filed.
    SequencerEvent filler = note(60, false);
    while (processor->voiceEvents.count < VoiceEventList::capacity)
        processor->pushVoiceEvent(filler, 10'000'000);
    while (processor->sampleCounter + 512 <= 96000)
        renderBlock();
    renderBlock(); // the bar line passes while the list is full
    EXPECT_FALSE(processor->soundChangeMarkerQueued) << "not marked as queued when the push failed";
    EXPECT_TRUE(processor->soundChangePending.load());

    processor->voiceEvents.clear();
    while (processor->soundChangePending.load() && processor->sampleCounter < 4 * 96000)
        renderBlock();
    EXPECT_FALSE(processor->soundChangePending.load()) << "the next bar line brings the new sound";
}

TEST_F(VoiceEvents, WithTheSequencerStoppedTheNewSoundComesAtTheNextBlock)
{
    processor->soundChangePending = true;
    setParameter(*processor, "snd.flt.cutoff", 5000.0f);
    renderBlock();
    EXPECT_FALSE(processor->soundChangePending.load());
    EXPECT_NEAR(processor->voice.parameters().cutoff, 5000.0f, 0.5f);
}

} // namespace
} // namespace voskar::test
