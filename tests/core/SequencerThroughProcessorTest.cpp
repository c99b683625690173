// The step sequencer as the host's transport drives it, measured at the processor's outputs:
// its MIDI notes, the voice it plays and the bank hand-over.

#include "engine/IsotopeDeviations.h"
#include "engine/PatternBank.h"
#include "support/ProcessorFixture.h"
#include "support/TestPlayHead.h"

namespace voskar::test
{
namespace
{

struct NoteEvent
{
    int64_t sample;
    bool on;
    int note;
};

class SequencerThroughProcessor : public ProcessorTest
{
protected:
    static constexpr double rate = 48000.0;
    static constexpr double spb = rate * 60.0 / 120.0; // 24000 samples a beat at 120 BPM

    void SetUp() override
    {
        ProcessorTest::SetUp();
        prepare(*processor, rate, 512);
        processor->setPlayHead(&head);
        setParameter(*processor, "seq.on", 1.0f);
        setParameter(*processor, "main.midiOut", 1.0f);
        head.playing = true;
        head.ppq = 0.0;
    }
    void TearDown() override
    {
        processor->setPlayHead(nullptr);
        ProcessorTest::TearDown();
    }

    // Renders `samples` in blocks of `block`, advancing the host's position while it plays.
    void run(int64_t samples, int block = 512)
    {
        juce::AudioBuffer<float> buffer(2, block);
        for (int64_t done = 0; done < samples; done += block)
        {
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
            for (const auto m : midi)
                if (m.getMessage().isNoteOnOrOff())
                    notes.push_back({rendered + m.samplePosition, m.getMessage().isNoteOn(),
                                     m.getMessage().getNoteNumber()});
            rendered += block;
            if (head.playing)
                *head.ppq += block / spb;
            pitchesSettled = pitchesSettled && std::abs(processor->voice.currentPitch() -
                                                        processor->voice.targetPitch()) < 1e-6;
        }
    }

    int openNotes() const
    {
        int open = 0;
        for (const auto& e : notes)
            open += e.on ? 1 : -1;
        return open;
    }

    void publish(const PatternBankData& bank)
    {
        onMessageThread(
            [&] { processor->patternBank.publish(std::make_unique<PatternBankData>(bank)); });
    }

    static PatternBankData plainBank(int semitoneA, int semitoneB)
    {
        PatternBankData bank = defaultPatternBank();
        auto& p = bank.patterns[0];
        p.length = 16;
        for (int i = 0; i < 16; ++i)
        {
            p.steps[i].flags = stepGate;
            p.steps[i].semitone = static_cast<uint8_t>(i % 2 ? semitoneB : semitoneA);
            p.steps[i].octave = 0;
            p.steps[i].ratchet = 1;
        }
        return bank;
    }

    TestPlayHead head;
    std::vector<NoteEvent> notes;
    int64_t rendered = 0;
    bool pitchesSettled = true;
};

TEST_F(SequencerThroughProcessor, DefaultPatternStepsLandOnTheirExactSamples)
{
    const auto bank = defaultPatternBank();
    const auto& pattern = bank.patterns[0];
    run(static_cast<int64_t>(4 * spb)); // one bar of sixteenths

    std::vector<int64_t> expected;
    for (int i = 0; i < std::min(16, pattern.length); ++i)
    {
        const auto& step = pattern.steps[i];
        const bool tiedOrSlidInto = i > 0 && (pattern.steps[i - 1].flags & stepSlide) != 0;
        if ((step.flags & stepGate) != 0 && (step.flags & stepTie) == 0 && !tiedOrSlidInto)
            expected.push_back(static_cast<int64_t>(i * spb / 4));
    }
    std::vector<int64_t> onsets;
    for (const auto& e : notes)
        if (e.on)
            onsets.push_back(e.sample);
    ASSERT_FALSE(expected.empty());
    for (auto onset : expected)
        EXPECT_NE(std::find(onsets.begin(), onsets.end(), onset), onsets.end())
            << "no note-on at " << onset;
    for (auto onset : onsets)
        EXPECT_EQ(onset % 6000, 0) << "every onset sits on a sixteenth";
}

TEST_F(SequencerThroughProcessor, StoppingTheHostEndsTheNoteOnceAndLeavesNothingHanging)
{
    publish(plainBank(0, 7));
    setParameter(*processor, "seq.gate", 100.0f);
    run(static_cast<int64_t>(spb) + 3000); // stop in the middle of a note
    head.playing = false;
    run(24000);
    EXPECT_EQ(openNotes(), 0);
    int offsetsAfterStop = 0;
    for (const auto& e : notes)
        offsetsAfterStop += e.sample >= static_cast<int64_t>(spb) + 3072 && e.on ? 1 : 0;
    EXPECT_EQ(offsetsAfterStop, 0) << "nothing starts while the host stands";
    EXPECT_EQ(processor->voice.heldNoteCount(), 0);
    EXPECT_EQ(processor->sequencerState.soundingNote, -1);
}

// A host preparing again while a note sounds at the MIDI output (the sequencer starts afresh)
// still gets that note's note-off.
TEST_F(SequencerThroughProcessor, APrepareWhileANoteSoundsEndsItAtTheMidiOutput)
{
    publish(plainBank(0, 7));
    setParameter(*processor, "seq.gate", 100.0f);
    run(static_cast<int64_t>(spb) + 3000);
    ASSERT_EQ(openNotes(), 1);
    prepare(*processor, rate, 512);
    head.playing = false;
    run(24000);
    EXPECT_EQ(openNotes(), 0);
}

// Switching the MIDI output off while a note sounds there still ends that note, once, and
// nothing more leaves the output while it is off.
TEST_F(SequencerThroughProcessor, SwitchingTheMidiOutputOffEndsTheNoteItStarted)
{
    publish(plainBank(0, 7));
    setParameter(*processor, "seq.gate", 100.0f);
    run(static_cast<int64_t>(spb) + 3000); // switch off in the middle of a note
    ASSERT_EQ(openNotes(), 1);
    const auto switchedAt = rendered;
    setParameter(*processor, "main.midiOut", 0.0f);
    run(24000);
    EXPECT_EQ(openNotes(), 0);
    int afterSwitch = 0;
    for (const auto& e : notes)
        afterSwitch += e.sample >= switchedAt ? 1 : 0;
    EXPECT_EQ(afterSwitch, 1) << "one note-off, then silence at the output";
}

TEST_F(SequencerThroughProcessor, AHostLoopJumpingBackKeepsPlayingWithoutHangingNotes)
{
    publish(plainBank(0, 5));
    for (int lap = 0; lap < 3; ++lap)
    {
        head.ppq = 0.0;
        run(static_cast<int64_t>(2 * spb));
    }
    int laterOnsets = 0;
    for (const auto& e : notes)
        laterOnsets += e.on && e.sample >= static_cast<int64_t>(4 * spb) ? 1 : 0;
    EXPECT_GE(laterOnsets, 6) << "the third lap plays";
    head.playing = false;
    run(4096);
    EXPECT_EQ(openNotes(), 0);
}

TEST_F(SequencerThroughProcessor, SwingWithALongGateNeverGlidesBetweenPlainSteps)
{
    publish(plainBank(0, 7));
    setParameter(*processor, "seq.swing", 60.0f);
    setParameter(*processor, "seq.gate", 85.0f);
    run(static_cast<int64_t>(4 * spb), 64);
    EXPECT_TRUE(pitchesSettled) << "a plain step after a long swung note must not slide";
    EXPECT_GE(notes.size(), 16u);
}

TEST_F(SequencerThroughProcessor, ASlideIntoTheSameNoteDoesNotRetrigger)
{
    auto bank = plainBank(0, 0);
    bank.patterns[0].steps[0].flags = stepGate | stepSlide;
    publish(bank);
    run(static_cast<int64_t>(spb / 4) - 64, 64); // up to just before step 1
    const float before = processor->voice.filterEnvelope();
    ASSERT_LT(before, 0.9f);
    run(256, 64);
    EXPECT_LT(processor->voice.filterEnvelope(), before) << "the filter envelope keeps falling";
}

TEST_F(SequencerThroughProcessor, APendingBankSwapsInAtTheBarLineSample)
{
    publish(plainBank(0, 0));
    run(static_cast<int64_t>(2 * spb)); // half a bar into the first bar

    auto next = plainBank(9, 9);
    onMessageThread([&] {
        processor->patternBank.offerPending(std::make_unique<PatternBankData>(next),
                                            PatternBankSlot::swapAtNextBar);
    });
    const auto before = notes.size();
    run(static_cast<int64_t>(4 * spb), 700); // 700-sample blocks: the bar line falls inside one
    EXPECT_EQ(processor->evolveSwapCount.load(), 1);
    for (size_t i = before; i < notes.size(); ++i)
    {
        if (notes[i].on)
        {
            EXPECT_EQ(notes[i].note % 12 == 9, notes[i].sample >= static_cast<int64_t>(4 * spb))
                << "note " << notes[i].note << " at " << notes[i].sample;
        }
    }
}

TEST_F(SequencerThroughProcessor, TheArpeggiatorPlaysHeldKeysAndHoldLatchesThem)
{
    publish(plainBank(0, 0));
    setParameter(*processor, "seq.mode", 1.0f); // "Arp"
    setParameter(*processor, "arp.order", 0.0f);
    auto press = [&](int note, bool down) {
        processor->handleMidiMessage(
            down ? juce::MidiMessage::noteOn(1, note, static_cast<juce::uint8>(90))
                 : juce::MidiMessage::noteOff(1, note),
            0);
    };
    auto playedSince = [&](size_t from) {
        std::vector<int> played;
        for (size_t i = from; i < notes.size(); ++i)
            if (notes[i].on && played.size() < 4)
                played.push_back(notes[i].note);
        return played; // the first four: one beat of sixteenths
    };

    for (int n : {55, 48, 52})
        press(n, true);
    size_t mark = notes.size();
    run(static_cast<int64_t>(spb)); // four sixteenths
    EXPECT_EQ(playedSince(mark), (std::vector<int>{48, 52, 55, 48}));

    // Released keys stop the arpeggio...
    for (int n : {55, 48, 52})
        press(n, false);
    mark = notes.size();
    run(static_cast<int64_t>(spb));
    EXPECT_TRUE(playedSince(mark).empty());

    // ...unless HOLD latches them; with "Replace" a new chord takes the old one's place.
    setParameter(*processor, "seq.hold", 1.0f);
    setParameter(*processor, "arp.holdMode", 1.0f);
    for (int n : {40, 43})
        press(n, true);
    for (int n : {40, 43})
        press(n, false);
    run(static_cast<int64_t>(spb));
    press(45, true);
    press(45, false);
    mark = notes.size();
    run(static_cast<int64_t>(spb));
    EXPECT_EQ(playedSince(mark), (std::vector<int>{45, 45, 45, 45}));
}

// The timer hands the replaced bank back, so every later bar-line swap finds its place free.
TEST_F(SequencerThroughProcessor, EveryPendingBankSwapsInOnceTheTimerHandedBackTheLast)
{
    for (int k = 1; k <= 3; ++k)
    {
        onMessageThread([&] {
            processor->patternBank.offerPending(std::make_unique<PatternBankData>(plainBank(k, k)),
                                                PatternBankSlot::swapAtNextBar);
        });
        run(static_cast<int64_t>(4 * spb)); // one bar: the line falls inside
        EXPECT_EQ(processor->evolveSwapCount.load(), k);
        EXPECT_FALSE(processor->patternBank.hasPending()) << "bank " << k;
        onMessageThread([&] { processor->timerCallback(); });
    }
}

// MIDI start and stop from an outside clock run the standalone transport, through the timer.
TEST_F(SequencerThroughProcessor, TheMidiClocksStartAndStopReachTheStandaloneTransport)
{
    processor->setPlayHead(nullptr);
    destroyOnMessageThread(processor);
    processor = makeStandaloneProcessor();
    prepare(*processor, rate, 512);
    const struct
    {
        juce::MidiMessage message;
        bool playing;
    } cases[] = {{juce::MidiMessage::midiStart(), true},
                 {juce::MidiMessage::midiStop(), false},
                 {juce::MidiMessage::midiContinue(), true}};
    for (const auto& c : cases)
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        midi.addEvent(c.message, 0);
        processor->processBlock(buffer, midi);
        onMessageThread([&] { processor->timerCallback(); });
        EXPECT_EQ(processor->transportPlaying.load(), c.playing)
            << juce::String::toHexString(c.message.getRawData(), 1);
    }
}

// MIDI and the sequencer share the voice's event list: a burst of played notes (step entry
// sends them to the voice) fills it, yet the sequencer's note-off still gets through.
TEST_F(SequencerThroughProcessor, ABurstOfPlayedNotesNeverSwallowsTheSequencersNoteOff)
{
    auto bank = plainBank(0, 0);
    for (int i = 1; i < 16; ++i)
        bank.patterns[0].steps[i].flags = 0; // one note at the bar's start, 3000 samples long
    publish(bank);
    run(2048, 2048);
    ASSERT_EQ(processor->voice.heldNoteCount(), 1);

    processor->stepEntryArmed = true;
    juce::AudioBuffer<float> buffer(2, 4096);
    juce::MidiBuffer burst;
    for (int k = 0; k < 150; ++k)
    {
        burst.addEvent(juce::MidiMessage::noteOn(1, 40 + k % 60, static_cast<juce::uint8>(90)), k);
        burst.addEvent(juce::MidiMessage::noteOff(1, 40 + k % 60), k + 1);
    }
    processor->processBlock(buffer, burst);
    processor->stepEntryArmed = false;
    EXPECT_EQ(processor->voice.heldNoteCount(), 0) << "every note-off reached the voice";
}

// The standalone transport's count moves back a little when its tempo falls (an outside
// clock slowing down): the notes keep their full length, only a host's position restarts.
TEST_F(SequencerThroughProcessor, AnOwnTransportSlowingDownKeepsEveryNoteWhole)
{
    processor->setPlayHead(nullptr);
    destroyOnMessageThread(processor);
    processor = makeStandaloneProcessor();
    prepare(*processor, rate, 512);
    setParameter(*processor, "seq.on", 1.0f);
    setParameter(*processor, "main.midiOut", 1.0f);
    publish(plainBank(0, 2));
    head.playing = false;
    processor->transportPlaying = true;
    for (int b = 0; b < 200; ++b)
    {
        processor->transportTempo = 120.0 - 0.05 * b;
        run(512);
    }
    std::vector<int64_t> lengths;
    for (size_t i = 0; i + 1 < notes.size(); ++i)
        if (notes[i].on && !notes[i + 1].on && notes[i + 1].note == notes[i].note)
            lengths.push_back(notes[i + 1].sample - notes[i].sample);
    ASSERT_GE(lengths.size(), 10u);
    for (const auto length : lengths)
        EXPECT_GT(length, 2500) << "a note cut short"; // half of a sixteenth is 3000 samples
}

TEST_F(SequencerThroughProcessor, TheStandaloneTransportStartsAndStopsCleanly)
{
    processor->setPlayHead(nullptr);
    destroyOnMessageThread(processor);
    processor = makeStandaloneProcessor();
    prepare(*processor, rate, 512);
    setParameter(*processor, "seq.on", 1.0f);
    setParameter(*processor, "main.midiOut", 1.0f);
    publish(plainBank(0, 2));
    head.playing = false;

    run(4096);
    EXPECT_TRUE(notes.empty()) << "the standalone sequencer waits for its transport";
    processor->transportPlaying = true;
    run(static_cast<int64_t>(spb) + 1000);
    EXPECT_GE(notes.size(), 4u);
    processor->transportPlaying = false;
    run(4096);
    EXPECT_EQ(openNotes(), 0);
    EXPECT_EQ(processor->voice.heldNoteCount(), 0);
}

TEST_F(SequencerThroughProcessor, HugeBlocksWithFastRatchetsLoseNoNoteOff)
{
    auto bank = plainBank(0, 3);
    for (auto& step : bank.patterns[0].steps)
        step.ratchet = 4;
    publish(bank);
    setParameter(*processor, "seq.rate", 0.0f); // 1/32
    run(static_cast<int64_t>(16 * spb), 16384);
    head.playing = false;
    run(16384, 16384);
    EXPECT_EQ(openNotes(), 0);
    EXPECT_EQ(processor->voice.heldNoteCount(), 0);
}

// With full EXPOSURE a DOSE step, and a note slid into, starts late by its note's ISOTOPE
// onset delay, at most 4 ms; a plain step starts on its sample.
TEST_F(SequencerThroughProcessor, ExposureDelaysOnlyAccentedStepsByAtMostFourMilliseconds)
{
    auto bank = plainBank(0, 7);
    for (int i = 0; i < 16; i += 3)
        bank.patterns[0].steps[i].flags |= stepDose;
    for (int i : {4, 10}) // slides into the plain steps 5 and 11
        bank.patterns[0].steps[i].flags |= stepSlide;
    publish(bank);
    setParameter(*processor, "chr.age", 100.0f);
    setParameter(*processor, "seq.gate", 50.0f);
    const uint64_t code = processor->isotopeCode.load();
    const auto runTo = [this](int64_t sample) {
        while (rendered < sample)
        {
            const int block = static_cast<int>(std::min<int64_t>(64, sample - rendered));
            run(block, block);
        }
    };

    int delayed = 0;
    for (int step = 0; step < 16; ++step)
    {
        const int64_t at = static_cast<int64_t>(step * spb / 4);
        runTo(at);
        const size_t before = notes.size();
        int64_t onset = -1;
        for (int i = 0; i < 240 && onset < 0; ++i)
        {
            // A glide brings its note in while the old one is still held.
            const int held = processor->voice.heldNoteCount();
            const int newest = processor->voice.newestHeldNote();
            run(1, 1);
            if (processor->voice.heldNoteCount() > held ||
                (held > 0 && processor->voice.newestHeldNote() != newest))
                onset = rendered - 1;
        }
        ASSERT_GT(notes.size(), before);
        const auto& midiOn = notes[before];
        ASSERT_TRUE(midiOn.on);
        ASSERT_EQ(midiOn.sample, at) << "the MIDI output keeps the step's own sample";
        const auto& steps = bank.patterns[0].steps;
        const bool dose = (steps[step].flags & stepDose) != 0 ||
                          (step > 0 && (steps[step - 1].flags & stepSlide) != 0);
        const int64_t expected =
            dose ? juce::roundToInt(isotopeNoteOffsets(code, 1.0, midiOn.note, true).onsetDelay *
                                    rate)
                 : 0;
        EXPECT_EQ(onset - at, expected) << "step " << step;
        EXPECT_LE(onset - at, static_cast<int64_t>(0.004 * rate));
        delayed += onset > at ? 1 : 0;
    }
    EXPECT_GT(delayed, 0);
}

} // namespace
} // namespace voskar::test
