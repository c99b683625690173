// The processor as a host sees it before any sound: identity, buses, programs, latency.

#include "engine/PatternBank.h"
#include "support/ProcessorFixture.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace voskar::test
{
namespace
{

using ProcessorShell = ProcessorTest;

TEST_F(ProcessorShell, IdentifiesItselfAsAMidiInstrumentWithATail)
{
    EXPECT_EQ(processor->getName(), "VOSKAR");
    EXPECT_DOUBLE_EQ(processor->getTailLengthSeconds(), 0.5);
    EXPECT_TRUE(processor->acceptsMidi());
    EXPECT_TRUE(processor->producesMidi());
    EXPECT_TRUE(processor->hasEditor());
    // The flag picks the direction: true counts input buses, false output buses. An instrument
    // takes no audio in, so the first count is zero.
    EXPECT_EQ(processor->getBusCount(true), 0);
    // This one asserts rather than expects, because the lines after it dereference output bus 0.
    ASSERT_EQ(processor->getBusCount(false), 1);
    EXPECT_EQ(processor->getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor->getBus(false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());

    // The null check comes first because two null pointers would also compare equal below. The
    // comparison then shows that the host is handed the very parameter object that the tree holds
    // under this id.
    ASSERT_NE(processor->getBypassParameter(), nullptr);
    EXPECT_EQ(processor->getBypassParameter(), processor->parameters.getParameter("main.bypass"));

    // Built directly, not by the standalone wrapper: no first-restore rule.
    EXPECT_FALSE(processor->firstRestoreArmed.load());
}

// What the host is told follows the effect slots: the voice's half second, plus what each slot
// that is on lets ring, slots in series adding up.
TEST_F(ProcessorShell, TheTailFollowsTheEffectSlots)
{
    // The order of the steps matters: they all run on one processor and parameters carry over. The
    // second step leaves the plate on, so its bounds cover plate and echo in series. The third
    // switches both off, and its equal bounds demand exactly 0.5 s again.
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, float>> values;
        double atLeast, atMost;
    } steps[] = {
        {"a long plate", {{"snd.fx1.type", 11}, {"snd.fx1.p1", 100}, {"snd.fx1.on", 1}}, 12.5, 14.0},
        {"and an echo after it",
         {{"snd.fx3.type", 4}, {"snd.fx3.p2", 50}, {"snd.fx3.p5", 100}, {"snd.fx3.p6", 50},
          {"snd.fx3.on", 1}},
         13.0, 20.0},
        {"both off", {{"snd.fx1.on", 0}, {"snd.fx3.on", 0}}, 0.5, 0.5},
    };
    for (const auto& step : steps)
    {
        onMessageThread([&] {
            for (const auto& [id, value] : step.values)
                setParameter(*processor, id, value);
            // Ticking by hand brings the tail up to date without waiting for the processor's own
            // timer.
            processor->timerCallback();
        });
        EXPECT_GE(processor->getTailLengthSeconds(), step.atLeast) << step.name;
        EXPECT_LE(processor->getTailLengthSeconds(), step.atMost) << step.name;
    }
}

TEST_F(ProcessorShell, AcceptsOnlyMonoOrStereoOutputWithoutInput)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set input, output;
        bool accepted;
    };
    const Case cases[] = {
        {Set::disabled(), Set::stereo(), true},     {Set::disabled(), Set::mono(), true},
        {Set::mono(), Set::stereo(), false},        {Set::stereo(), Set::stereo(), false},
        {Set::disabled(), Set::createLCR(), false}, {Set::disabled(), Set::quadraphonic(), false},
        {Set::disabled(), Set::disabled(), false},
    };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        // A disabled set still adds an entry, so every case describes one input bus and one output
        // bus. The layout goes straight to isBusesLayoutSupported, which has to judge the channel
        // sets itself.
        layout.inputBuses.add(c.input);
        layout.outputBuses.add(c.output);
        EXPECT_EQ(processor->isBusesLayoutSupported(layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST_F(ProcessorShell, ProgramNamesOutsideTheListReadInit)
{
    EXPECT_GE(processor->getNumPrograms(), 1);
    EXPECT_GE(processor->getCurrentProgram(), 0);
    // Valid indices run from 0 to the count minus one, so -1 and the count itself are the nearest
    // misses on either side.
    EXPECT_EQ(processor->getProgramName(-1), "Init");
    EXPECT_EQ(processor->getProgramName(processor->getNumPrograms()), "Init");
}

TEST_F(ProcessorShell, LatencyFollowsTheOversamplingQualityAfterATimerTick)
{
    EXPECT_EQ(processor->latencyForFactor(2), 2) << "no oversampler before prepare";

    // The same factor of 2 now costs 6 samples instead of 2, so 4 of them appear only once an
    // oversampler exists.
    prepare(*processor, 48000.0, 512);
    EXPECT_EQ(processor->oversamplingFactor.load(), 2);
    EXPECT_EQ(processor->getLatencySamples(), 6);
    // Asking about a factor does not switch to it: 8 is reported here while 2 is still active, and
    // it becomes the real latency after the tick below.
    EXPECT_EQ(processor->latencyForFactor(4), 8);

    onMessageThread([&] { setParameter(*processor, "main.quality", 1.0f); });
    EXPECT_EQ(processor->getLatencySamples(), 6) << "the factor changes only on the timer";
    onMessageThread([&] { processor->timerCallback(); });
    EXPECT_EQ(processor->oversamplingFactor.load(), 4);
    EXPECT_EQ(processor->getLatencySamples(), 8);

    onMessageThread([&] { setParameter(*processor, "main.quality", 0.0f); });
    // No manual tick this time. 250 ms spans two timer periods with 50 ms to spare, so the switch
    // back has to come from the timer itself.
    letMessageLoopRun(250); // the processor's own 100 ms timer
    EXPECT_EQ(processor->oversamplingFactor.load(), 2);
    EXPECT_EQ(processor->getLatencySamples(), 6);
}

// While the host keeps the plug-in released no block runs, so replaced banks go at once.
TEST_F(ProcessorShell, ReleasedProcessorFreesReplacedBanksAtOnce)
{
    prepare(*processor, 48000.0, 512);
    onMessageThread([&] { processor->releaseResources(); });
    // Each publish replaces the bank before it, so a processor that held on to replaced banks
    // would show a count above zero at the end.
    for (int k = 0; k < 3; ++k)
        onMessageThread([&] { processor->publishPatternBank(defaultPatternBank()); });
    EXPECT_EQ(processor->patternBank.retiredCount(), 0u);
}

// A reset forgets where the sequence was (what sounds, what is planned), not its pattern.
TEST_F(ProcessorShell, ResetStartsTheSequencerAfreshAndKeepsItsPattern)
{
    // Both ways to a fresh start must agree: a plain reset, and a second prepare without a release
    // in between.
    for (const bool viaPrepare : {false, true})
    {
        prepare(*processor, 48000.0, 512);
        setParameter(*processor, "seq.on", 1.0f);
        juce::AudioBuffer<float> buffer(2, 512);
        // 20 blocks of 512 are 10240 samples, about 213 ms at 48 kHz, which gives the sequencer
        // time to plan a step.
        for (int b = 0; b < 20; ++b)
        {
            juce::MidiBuffer midi;
            processor->processBlock(buffer, midi);
        }
        // Proves that a step really was planned, so the checks below see state being cleared and
        // not state that was never set.
        ASSERT_GE(processor->sequencerState.lastScheduled, 0);
        // Set by hand so that the outcome is unambiguous: pattern 5 has to survive, while the 2
        // ratchets left have to drop to 0.
        processor->sequencerState.pattern = 5;
        processor->sequencerState.ratchetsLeft = 2;
        if (viaPrepare)
            prepare(*processor, 48000.0, 512);
        else
            onMessageThread([&] { processor->reset(); });
        const auto& s = processor->sequencerState;
        EXPECT_EQ(s.pattern, 5);
        EXPECT_EQ(s.step, -1);
        EXPECT_EQ(s.soundingNote, -1);
        EXPECT_EQ(s.ratchetsLeft, 0);
        EXPECT_EQ(s.pendingOffBeat, -1.0);
        EXPECT_EQ(s.lastScheduled, noStepScheduled);
        setParameter(*processor, "seq.on", 0.0f);
    }
}

// On Linux the framework's message thread is not the host's: a host may prepare again while
// the timer switches the oversampling. Under the thread sanitizer this shows any race.
TEST_F(ProcessorShell, ARePrepareWhileTheTimerFiresKeepsTheLatencyTrue)
{
    prepare(*processor, 48000.0, 512);
    std::atomic<bool> stop{false};
    std::thread ticks([&] {
        while (!stop.load())
            onMessageThread([&] { processor->timerCallback(); });
    });
    std::thread host([&] {
        for (int k = 0; k < 30; ++k)
        {
            // Quality alternates with k, and the last pass, k = 29, sets 1. The rate is 44100 on
            // every third pass, and the block size cycles through 256, 512 and 1024, so each
            // prepare differs from the one before.
            setParameter(*processor, "main.quality", static_cast<float>(k % 2));
            processor->prepareToPlay(k % 3 == 0 ? 44100.0 : 48000.0, 256 << (k % 3));
        }
    });
    // The host thread is joined first so that ticks keep firing through all 30 prepares. Both
    // threads use locals by reference and must be finished before the test returns.
    host.join();
    stop = true;
    ticks.join();

    // One last tick with no other test thread running applies a quality change that the final
    // prepare may have left for the timer.
    onMessageThread([&] { processor->timerCallback(); });
    EXPECT_EQ(processor->oversamplingFactor.load(), 4) << "the last quality set was the second";
    EXPECT_EQ(processor->getLatencySamples(), 8);
    EXPECT_EQ(processor->latencyForFactor(2), 6);
}

TEST_F(ProcessorShell, RendersSilenceBeforeAndAfterPreparingEvenForTinyBlocks)
{
    juce::AudioBuffer<float> buffer(2, 64);
    juce::MidiBuffer midi;
    // A new AudioBuffer's samples are not initialised, so they are zeroed first. The single 0.7
    // then shows that processBlock writes silence even when unprepared, and does not just leave
    // the buffer as it was.
    buffer.applyGain(0.0f);
    buffer.setSample(0, 3, 0.7f);
    processor->processBlock(buffer, midi);
    EXPECT_EQ(buffer.getMagnitude(0, 64), 0.0f);

    prepare(*processor, 44100.0, 1);
    EXPECT_EQ(processor->getLatencySamples(), 6);
    // 882 samples at 44100 Hz last 20 ms, so the ramp length follows the sample rate and not the
    // block size of 1.
    EXPECT_EQ(processor->bypassRamp.steps, 882);
    juce::AudioBuffer<float> one(2, 1);
    for (int i = 0; i < 100; ++i)
        processor->processBlock(one, midi);
    // An empty block has no output to check; the call only has to return. The magnitude read
    // afterwards is that of the last one-sample block.
    juce::AudioBuffer<float> none(2, 0);
    processor->processBlock(none, midi);
    EXPECT_EQ(one.getMagnitude(0, 1), 0.0f);
}

TEST_F(ProcessorShell, CreatesAnEditorOfTheRightAspect)
{
    // A saved page outside the seven opens the nearest one.
    for (const auto& [saved, shown] : {std::pair{9, 6}, std::pair{-3, 0}, std::pair{4, 4}})
        onMessageThread([&, saved = saved, shown = shown] {
            processor->page = saved;
            // createEditor hands over ownership, so the editor is destroyed at the end of this
            // lambda, still on the message thread and before the next one is built.
            std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditor());
            auto* ours = dynamic_cast<VoskarAudioProcessorEditor*>(editor.get());
            // A failed assertion leaves only this lambda, so the loop goes on with the next page,
            // and the null pointer is never dereferenced.
            ASSERT_NE(ours, nullptr);
            EXPECT_EQ(ours->getCurrentPage(), shown) << saved;
        });

    onMessageThread([&] {
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditor());
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isResizable());
        // The cast avoids integer division, which would give 1. The tolerance allows for
        // whole-pixel sizes that miss 1.6 slightly.
        EXPECT_NEAR(static_cast<double>(editor->getWidth()) / editor->getHeight(), 1.6, 1e-3);
        ASSERT_NE(editor->getConstrainer(), nullptr);
        EXPECT_DOUBLE_EQ(editor->getConstrainer()->getFixedAspectRatio(), 1.6);
        // At 1.6 the width limits of 1008 and 2880 give heights of 630 and 1800, both whole
        // pixels.
        EXPECT_EQ(editor->getConstrainer()->getMinimumWidth(), 1008);
        EXPECT_EQ(editor->getConstrainer()->getMaximumWidth(), 2880);
    });
}

TEST(ProcessorTelemetry, AFreshProcessorPublishesNothingYet)
{
    // This test does not use the fixture, so it makes its own processor and has to destroy it on
    // the message thread at the end.
    auto processor = makeProcessor();
    const auto t = processor->telemetry.snapshot();
    // 800 Hz is a starting value and not a measurement, as the publish count of 0 below confirms.
    EXPECT_FLOAT_EQ(t.cutoffHz, 800.0f);
    EXPECT_EQ(t.currentStep, -1);
    EXPECT_EQ(t.currentPattern, 0);
    EXPECT_EQ(t.resonance, 0.0f);
    EXPECT_FALSE(t.sequencerRunning);
    EXPECT_FALSE(t.voiceActive);
    EXPECT_EQ(t.publishCount, 0);
    destroyOnMessageThread(processor);
}

} // namespace
} // namespace voskar::test
