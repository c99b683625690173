// What incoming MIDI does to the processor, message by message.

#include "engine/IsotopeDeviations.h"
#include "support/ProcessorFixture.h"

namespace voskar::test
{
namespace
{

using juce::MidiMessage;

// Feeds single MIDI messages to the processor and checks what they change: parameters, queued
// voice events, held-note state and transport requests. Many tests hand a message straight to the
// handler without running an audio block, so queued events stay in place and their count grows
// from call to call within a test. Where the result depends on a delayed onset, the interface's
// queue or the on-screen keys, the tests run whole blocks instead, and the timer callback where
// the keyboard has to follow the host. The clock test builds a standalone processor of its own and
// passes sample times by hand.
class MidiInput : public ProcessorTest
{
protected:
    void handle(const MidiMessage& m, int offset = 0) { processor->handleMidiMessage(m, offset); }
    float value(const char* id) const
    {
        return processor->parameters.getRawParameterValue(id)->load();
    }
    int events() const { return processor->voiceEvents.count; }
    // Needs at least one queued event: with a count of 0 the index would wrap to a huge value, so
    // check events() first.
    const SequencerEvent& lastEvent() const
    {
        return processor->voiceEvents
            .entries[static_cast<std::size_t>(processor->voiceEvents.count - 1)]
            .event;
    }
    // The mode is written as the plain index of the choice; 2 is "Ext", where keys sound although
    // the sequencer is on.
    void sequencerOn(bool on, int mode = 0)
    {
        setParameter(*processor, "seq.on", on ? 1.0f : 0.0f);
        setParameter(*processor, "seq.mode", static_cast<float>(mode));
    }

    static MidiMessage on(int note, int velocity = 100, int channel = 1)
    {
        return MidiMessage::noteOn(channel, note, static_cast<juce::uint8>(velocity));
    }
    static MidiMessage off(int note, int channel = 1)
    {
        return MidiMessage::noteOff(channel, note);
    }
    static MidiMessage cc(int controller, int v, int channel = 1)
    {
        return MidiMessage::controllerEvent(channel, controller, v);
    }

    // Prepares with full EXPOSURE and a fixed ISOTOPE code, and finds a key whose DOSE onset
    // comes at least 1.5 ms late (128 when there is none).
    int delayedDoseNote()
    {
        prepare(*processor, 48000.0, 512);
        setParameter(*processor, "chr.age", 100.0f);
        processor->isotopeCode = 0x5A5A5A5A5Aull;
        // The search starts above notes 0 to 15, which select patterns and would never queue an
        // event.
        int note = 30;
        // The range check comes first, so the offsets are never asked for note 128. At 48 kHz the
        // 1.5 ms limit is 72 samples, which leaves room to place a release or a controller before
        // the onset.
        while (note < 128 &&
               isotopeNoteOffsets(processor->isotopeCode.load(), 1.0, note, true).onsetDelay <
                   0.0015)
            ++note;
        return note;
    }
};

TEST_F(MidiInput, NotesPlayDirectlyWithDoseFromTheVelocityThreshold)
{
    setParameter(*processor, "main.accentThreshold", 100.0f);
    // The threshold itself counts as DOSE: 100 has it, 99 does not.
    const std::pair<int, bool> cases[] = {{100, true}, {99, false}, {127, true}, {1, false}};
    for (const auto& [velocity, dose] : cases)
    {
        handle(on(40, velocity), 7);
        ASSERT_GT(events(), 0);
        EXPECT_TRUE(lastEvent().noteOn);
        EXPECT_EQ(lastEvent().note, 40);
        EXPECT_EQ(lastEvent().dose, dose) << velocity;
        EXPECT_EQ(lastEvent().step, -1);
        // The event keeps the message's sample offset, 7, as its time; no onset delay is added
        // with these settings.
        EXPECT_EQ(processor->voiceEvents.entries[static_cast<std::size_t>(events() - 1)].time, 7);
    }
    handle(off(40));
    EXPECT_FALSE(lastEvent().noteOn);
    EXPECT_EQ(processor->midiActivity.load(), 1.0f);
}

TEST_F(MidiInput, LowNotesSelectPatternsAndNeverSound)
{
    // Notes count from 0 and the parameter from 1, so note 6 gives pattern 7.
    const std::pair<int, float> cases[] = {{0, 1.0f}, {6, 7.0f}, {15, 16.0f}};
    for (const auto& [note, pattern] : cases)
    {
        handle(on(note));
        EXPECT_EQ(value("seq.pattern"), pattern);
        handle(off(note));
    }
    EXPECT_EQ(events(), 0);

    // Note 12 lies inside the pattern range on purpose: the MUTATE note is matched ahead of
    // pattern selection. Pressing and releasing it counts as one trigger, and the pattern stays at
    // 16 from the last case instead of going to 13.
    processor->mutateNote = 12;
    handle(on(12));
    handle(off(12));
    EXPECT_EQ(processor->mutateTriggerCount.load(), 1);
    EXPECT_EQ(value("seq.pattern"), 16.0f) << "the MUTATE note no longer selects a pattern";
    EXPECT_EQ(events(), 0);
}

TEST_F(MidiInput, SelectPatternKeepsToTheSixteenPatternsAndTellsTheHost)
{
    struct Counter : juce::AudioProcessorParameter::Listener
    {
        int changes = 0;
        void parameterValueChanged(int, float) override { ++changes; }
        void parameterGestureChanged(int, bool) override {}
    } counter;
    processor->patternParameter->addListener(&counter);
    // Indices outside 0 to 15 are clamped, so 20 gives pattern 16 and -1 gives pattern 1.
    // Successive results differ, so each call has a change to report.
    const std::pair<int, float> cases[] = {{15, 16.0f}, {3, 4.0f}, {20, 16.0f}, {-1, 1.0f}};
    for (const auto& [index, pattern] : cases)
    {
        processor->selectPattern(index);
        // The new value is readable at once, before the host has been notified.
        EXPECT_EQ(value("seq.pattern"), pattern) << index;
        // The host hears of a change made on the audio thread from the message thread.
        onMessageThread([&] { processor->sendControllerNotifications(); });
    }
    EXPECT_EQ(counter.changes, 4);
    // The listener lives on this test's stack while the processor belongs to the fixture, so it
    // has to be removed before the test returns.
    processor->patternParameter->removeListener(&counter);
}

TEST_F(MidiInput, PatternControllerMapsItsRangeOntoSixteenPatterns)
{
    processor->patternCC = 20;
    // The 128 controller values split into 16 groups of 8: 7 / 8 is 0, pattern 1; 8 / 8 is 1,
    // pattern 2; 64 / 8 is 8, pattern 9.
    const std::pair<int, float> cases[] = {{127, 16.0f}, {7, 1.0f}, {8, 2.0f}, {64, 9.0f}};
    for (const auto& [v, pattern] : cases)
    {
        handle(cc(20, v));
        EXPECT_EQ(value("seq.pattern"), pattern) << v;
    }
}

TEST_F(MidiInput, ControllersDriveTheWheelTheDefaultMapAndTheMacros)
{
    handle(cc(1, 127));
    EXPECT_FLOAT_EQ(processor->modWheel, 1.0f);

    struct Case
    {
        int controller, v;
        const char* id;
        float expected;
    };
    // HOLD switches between 63 and 64, while the continuous parameters reach the ends of their
    // range at controller values 0 and 127.
    const Case cases[] = {
        {64, 63, "seq.hold", 0.0f},
        {64, 64, "seq.hold", 1.0f},
        {74, 127, "snd.flt.cutoff", 12000.0f},
        {74, 0, "snd.flt.cutoff", 40.0f},
        {21, 127, "snd.macro1", 100.0f},
        {85, 127, "snd.macro3", 100.0f},
    };
    for (const auto& c : cases)
    {
        handle(cc(c.controller, c.v));
        EXPECT_NEAR(value(c.id), c.expected, 0.01f) << c.controller << "=" << c.v;
    }
}

TEST_F(MidiInput, ALearntControllerDrivesOnlyItsParameterOnAnyChannel)
{
    const int reso = processor->parameterIndexForId("snd.flt.reso");
    ASSERT_GE(reso, 0);
    // The filter is set to channel 2 and the messages below come on channels 5, 9 and 1, so the
    // learnt assignment has to work past the filter.
    setParameter(*processor, "main.midiChannel", 2.0f);

    processor->midiLearn.arm(reso);
    handle(cc(74, 127, 5)); // completes the learn on a filtered channel
    EXPECT_EQ(processor->midiLearn.parameterIndex[74].load(), reso);
    // The message that completes the learn also sets the parameter: 127 gives the full 100.
    EXPECT_NEAR(value("snd.flt.reso"), 100.0f, 0.01f);
    EXPECT_NEAR(value("snd.flt.cutoff"), 800.0f, 0.5f) << "the default map no longer applies";

    handle(cc(74, 0, 9));
    EXPECT_NEAR(value("snd.flt.reso"), 0.0f, 0.01f);

    // Learning the same parameter elsewhere moves it; learning a macro controller takes it over.
    processor->midiLearn.arm(reso);
    handle(cc(21, 64));
    // A parameter has one controller at a time, and -1 marks a controller with no learnt
    // parameter. Controller 74 is released as 21 takes over.
    EXPECT_EQ(processor->midiLearn.parameterIndex[74].load(), -1);
    EXPECT_NEAR(value("snd.flt.reso"), 100.0f * 64.0f / 127.0f, 0.05f);
    // Through the default map the value 64 would have moved macro 1 to about 50.
    EXPECT_EQ(value("snd.macro1"), 0.0f);

    EXPECT_FALSE(processor->isLearnable(processor->parameterIndexForId("main.quality")));
    EXPECT_FALSE(processor->isLearnable(processor->parameterIndexForId("main.bypass")));
    EXPECT_FALSE(processor->isLearnable(203));
    EXPECT_TRUE(processor->isLearnable(reso));
}

TEST_F(MidiInput, ChannelFilterStopsNotesWheelAndMapOnOtherChannels)
{
    setParameter(*processor, "main.midiChannel", 2.0f);
    handle(on(40, 100, 5));
    handle(cc(1, 127, 5));
    handle(cc(74, 127, 5));
    handle(cc(21, 127, 5));
    EXPECT_EQ(events(), 0);
    EXPECT_EQ(processor->modWheel, 0.0f);
    EXPECT_NEAR(value("snd.flt.cutoff"), 800.0f, 0.5f);
    EXPECT_EQ(value("snd.macro1"), 0.0f);

    // The same note on the chosen channel gets through, which shows that the channel alone held
    // back the messages above.
    handle(on(40, 100, 2));
    EXPECT_EQ(events(), 1);
}

TEST_F(MidiInput, KeysTransposeTheSequencerInsteadOfSounding)
{
    sequencerOn(true, 0);
    handle(on(48), 33);
    EXPECT_EQ(events(), 0);
    // Transposition counts from note 36, so key 48 gives 48 - 36 = 12 semitones.
    EXPECT_EQ(processor->keyTranspose, 12);
    // The restart keeps the key's sample offset, so it can fall inside the block and not at its
    // start.
    EXPECT_EQ(processor->restartOffset, 33);
    EXPECT_TRUE(processor->pressedNotes.contains(48));
    handle(off(48));
    EXPECT_EQ(processor->keyTranspose, 0);
    EXPECT_EQ(events(), 0);

    // With step entry armed the key plays and is recorded even while the sequencer runs.
    processor->stepEntryArmed = true;
    handle(on(50, 90), 12);
    EXPECT_EQ(events(), 1);
    ASSERT_EQ(processor->stepEntries.count, 1);
    EXPECT_EQ(processor->stepEntries.entries[0].note, 50);
    EXPECT_EQ(processor->stepEntries.entries[0].sampleOffset, 12);

    processor->stepEntryArmed = false;
    sequencerOn(true, 2); // "Ext"
    handle(on(52));
    EXPECT_EQ(events(), 2);
}

TEST_F(MidiInput, ANoteHeldAcrossAPlayModeChangeStillGetsItsNoteOff)
{
    sequencerOn(false);
    handle(on(45));
    ASSERT_EQ(events(), 1);
    sequencerOn(true, 0); // the sequencer takes over while the key is down
    // The release follows how the note was started, not the current mode. Treated as a transposing
    // key, it would queue no note-off and note 45 would keep sounding.
    handle(off(45));
    ASSERT_EQ(events(), 2);
    EXPECT_FALSE(lastEvent().noteOn);
    EXPECT_EQ(lastEvent().note, 45);
}

TEST_F(MidiInput, AShortDoseNoteDelayedByItsOnsetNeverHangs)
{
    const int note = delayedDoseNote();
    ASSERT_LT(note, 128);

    // Velocity 127 makes this a DOSE note, the kind whose onset is delayed.
    handle(on(note, 127), 0);
    handle(off(note), 48); // released after 1 ms, before its delayed onset
    ASSERT_EQ(events(), 2);
    const auto& first = processor->voiceEvents.entries[0];
    const auto& second = processor->voiceEvents.entries[1];
    EXPECT_TRUE(first.event.noteOn);
    EXPECT_GT(first.time, 48);
    EXPECT_FALSE(second.event.noteOn);
    // The release arrives at sample 48 but the onset comes at 72 or later, so the note-off is
    // moved to the onset or after it. In arrival order the voice would see the release first and
    // then a note that nothing ends.
    EXPECT_GE(second.time, first.time);
}

TEST_F(MidiInput, AllNotesOffCancelsADoseNoteStillWaitingForItsOnset)
{
    const int note = delayedDoseNote();
    ASSERT_LT(note, 128);

    for (const int controller : {123, 120})
    {
        juce::AudioBuffer<float> buffer(2, 512);
        juce::MidiBuffer midi;
        midi.addEvent(on(note, 127), 0);
        // Sample 10 is well before the earliest possible onset at 72, so the note is still pending
        // when the controller arrives.
        midi.addEvent(cc(controller, 0), 10); // before the delayed onset
        processor->processBlock(buffer, midi);
        // Three more blocks of 512 samples give a note that was not cancelled time to start and
        // show up as held.
        for (int b = 0; b < 3; ++b)
        {
            juce::MidiBuffer none;
            processor->processBlock(buffer, none);
        }
        EXPECT_EQ(processor->voice.heldNoteCount(), 0) << "controller " << controller;
    }
}

TEST_F(MidiInput, IsotopeCodeKeepsFortyBitsAndHonoursTheLock)
{
    // The input has 48 bits; the top byte FF is cut off before the code is stored. The return
    // value tells whether the code changed.
    EXPECT_TRUE(processor->setIsotopeCode(0xFF12345678ABull));
    EXPECT_EQ(processor->isotopeCode.load(), 0x12345678ABull);
    EXPECT_FALSE(processor->setIsotopeCode(0x0012345678ABull)) << "same low 40 bits: no change";
    processor->isotopeLocked = true;
    // While locked, a different code is refused and the stored one stays.
    EXPECT_FALSE(processor->setIsotopeCode(7));
    EXPECT_EQ(processor->isotopeCode.load(), 0x12345678ABull);
}

TEST_F(MidiInput, AllNotesOffLeavesNoHeldNoteState)
{
    sequencerOn(true, 1);
    handle(on(48));
    handle(on(52));
    // 52 - 36 = 16, so the offset comes from the second key and not from 48, which would give 12.
    ASSERT_EQ(processor->keyTranspose, 16);
    for (int controller : {123, 120})
    {
        handle(cc(controller, 0));
        // Both controllers queue a marker event with a reserved note value for the voice, besides
        // clearing the key state here.
        EXPECT_EQ(lastEvent().note, allNotesOffNote);
        EXPECT_TRUE(processor->pressedNotes.empty());
        EXPECT_TRUE(processor->latchedNotes.empty());
        EXPECT_EQ(processor->keyTranspose, 0);
    }

    setParameter(*processor, "seq.hold", 1.0f);
    handle(on(55));
    handle(cc(123, 0));
    EXPECT_TRUE(processor->latchedNotes.contains(55)) << "HOLD keeps the latched chord";
}

TEST_F(MidiInput, PitchBendAndTheInterfaceQueue)
{
    handle(MidiMessage::pitchWheel(1, 16383));
    // The wheel's centre is 8192 and the divisor is 8192 too, so the top reaches (16383 - 8192) /
    // 8192, just below 1, while the bottom reaches exactly -1.
    EXPECT_NEAR(processor->bend, 8191.0f / 8192.0f, 1e-6);
    handle(MidiMessage::pitchWheel(1, 0));
    EXPECT_FLOAT_EQ(processor->bend, -1.0f);

    prepare(*processor, 48000.0, 64);
    // Queued messages take effect only when a block runs. This one is the centre position, so it
    // has to bring the bend back from -1 to 0.
    processor->queueUiMidi(MidiMessage::pitchWheel(1, 8192));
    processor->queueUiMidi(MidiMessage::controllerEvent(1, 1, 64));
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    processor->processBlock(buffer, midi);
    EXPECT_FLOAT_EQ(processor->bend, 0.0f);
    EXPECT_FLOAT_EQ(processor->modWheel, 64.0f / 127.0f);

    // 63 messages wait at most; the rest are dropped, never blocking the interface.
    for (int i = 0; i < 100; ++i)
        processor->queueUiMidi(MidiMessage::controllerEvent(1, 1, i % 128));
    // The block above emptied the queue, so the count starts from zero.
    EXPECT_EQ(processor->uiMidi.fifo.getNumReady(), 63);
}

TEST_F(MidiInput, OnScreenKeysReachTheVoiceThroughTheQueue)
{
    prepare(*processor, 48000.0, 64);
    onMessageThread([&] { processor->keyboardState.noteOn(1, 57, 0.8f); });
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    // The key press only puts a message in the queue; the voice learns of it when this block
    // drains the queue.
    processor->processBlock(buffer, midi);
    EXPECT_EQ(processor->voice.heldNoteCount(), 1);
    EXPECT_DOUBLE_EQ(processor->voice.targetPitch(), 57.0);

    onMessageThread([&] { processor->keyboardState.noteOff(1, 57, 0.0f); });
    processor->processBlock(buffer, midi);
    EXPECT_EQ(processor->voice.heldNoteCount(), 0);
}

TEST(MidiClock, TicksSetTheStandaloneTempo)
{
    auto processor = makeStandaloneProcessor();
    prepare(*processor, 48000.0, 512);

    struct Case
    {
        int64_t spacing;
        double tempo;
    };
    // MIDI clock sends 24 ticks per quarter note. A spacing of 1000 samples makes 24000 per beat,
    // half a second at 48 kHz, so 120 BPM. A spacing of 100 would be 1200 BPM and is held at 300.
    for (const auto& c : {Case{1000, 120.0}, Case{100, 300.0}})
    {
        processor->clockInterval = 0.0;
        // Sample times start again at 0 for each case, so the last tick's time must be forgotten
        // or the first interval would be negative.
        processor->lastClockSample = -1;
        for (int tick = 0; tick < 30; ++tick)
            processor->followMidiClock(MidiMessage::midiClock(), tick * c.spacing);
        EXPECT_NEAR(processor->transportTempo.load(), c.tempo, 1e-6);
        EXPECT_TRUE(processor->clockActive.load());
    }

    // The last tick was at 2900 and this one is at 51000. Taken as an interval, the gap would mean
    // about 2.5 BPM; it is ignored and the tempo stays.
    processor->followMidiClock(MidiMessage::midiClock(), 30 * 100 + 48000); // a second later
    EXPECT_NEAR(processor->transportTempo.load(), 300.0, 1e-6);

    processor->clockTicks = 5;
    // Continue resumes from the current tick count, while start sets it back to 0. Start and stop
    // leave requests 1 and 2 for the timer to carry out on the message thread.
    processor->followMidiClock(MidiMessage::midiContinue(), 0);
    EXPECT_EQ(processor->clockTicks, 5);
    processor->followMidiClock(MidiMessage::midiStart(), 0);
    EXPECT_EQ(processor->clockTicks, 0);
    EXPECT_EQ(processor->transportRequest.load(), 1);
    processor->followMidiClock(MidiMessage::midiStop(), 0);
    EXPECT_EQ(processor->transportRequest.load(), 2);
    destroyOnMessageThread(processor);
}

// The on-screen keys show what the host plays, once the timer has run; the notes shown are not
// played a second time, and the keys' own notes are played once and not shown twice.
TEST_F(MidiInput, TheKeyboardShowsTheHostsNotesAndPlaysEachNoteOnce)
{
    prepare(*processor, 48000.0, 256);
    // The MIDI buffer is taken by value, so processBlock gets a copy it can change and callers can
    // pass an empty one as {}.
    auto block = [&](juce::MidiBuffer midi) {
        juce::AudioBuffer<float> buffer(2, 256);
        processor->processBlock(buffer, midi);
    };
    auto tick = [&] { onMessageThread([&] { processor->timerCallback(); }); };
    auto& keys = processor->keyboardState;

    const struct
    {
        const char* name;
        MidiMessage message;
        int channel, note;
        bool shown;
    } hostCases[] = {
        {"note-on", MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)), 1, 60, true},
        {"note-on on channel 3", MidiMessage::noteOn(3, 67, static_cast<juce::uint8>(90)), 3, 67,
         true},
        {"note-on at velocity 0", MidiMessage::noteOn(3, 67, static_cast<juce::uint8>(0)), 3, 67,
         false},
        {"note-off", MidiMessage::noteOff(1, 60), 1, 60, false},
    };
    // The cases build on each other: the velocity 0 note-on releases the key that the case before
    // it pressed, and note 60 stays down from the first case to the last.
    for (const auto& c : hostCases)
    {
        juce::MidiBuffer midi;
        midi.addEvent(c.message, 17);
        block(midi);
        tick();
        EXPECT_EQ(keys.isNoteOn(c.channel, c.note), c.shown) << c.name;
        // Showing a host note changes the same keyboard state that on-screen keys change, so
        // without a distinction it would be queued as a fresh key press and sound twice.
        EXPECT_EQ(processor->uiMidi.fifo.getNumReady(), 0) << c.name << ": sent back to be played";
    }

    // A key of the on-screen keyboard: one message to the audio thread, none back.
    onMessageThread([&] { keys.noteOn(1, 64, 0.8f); });
    EXPECT_EQ(processor->uiMidi.fifo.getNumReady(), 1);
    block({});
    EXPECT_EQ(processor->hostNotes.fifo.getNumReady(), 0) << "the key's own note came back";
    EXPECT_EQ(processor->midiActivity.load(), 1.0f) << "the key's note was played";
    // The timer must leave the key down, although the host never sent this note, and must not
    // queue it again.
    tick();
    EXPECT_TRUE(keys.isNoteOn(1, 64));
    EXPECT_EQ(processor->uiMidi.fifo.getNumReady(), 0);
}

} // namespace
} // namespace voskar::test
