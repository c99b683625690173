// How the processor takes part in preset loads: the sequence lock, the sound change at the bar
// line, and the host's program list.

#include "support/ProcessorFixture.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace voskar::test
{
namespace
{

using PresetHooks = ProcessorTest;

TEST_F(PresetHooks, TheSequenceLockKeepsPatternsAndSequencerParameters)
{
    struct Case
    {
        const char* name;
        bool keptWhileLocked;
    };
    const Case cases[] = {
        {"PATTERNS", true},        {"seq.transpose", true}, {"arp.order", true}, {"seq.lock", true},
        {"snd.flt.cutoff", false}, {"chr.age", false},      {"patterns", false}, {"seq", false},
        {"main.bypass", false},
    };
    for (const bool locked : {false, true})
    {
        onMessageThread([&] { setParameter(*processor, "seq.lock", locked ? 1.0f : 0.0f); });
        for (const auto& c : cases)
            EXPECT_EQ(processor->presetManager->isKept(c.name), locked && c.keptWhileLocked)
                << c.name << (locked ? " locked" : " unlocked");
    }
}

TEST_F(PresetHooks, ALockedSequenceSurvivesAPresetLoad)
{
    auto bank = defaultPatternBank();
    bank.patterns[2].length = 5;
    onMessageThread([&] {
        setParameter(*processor, "seq.transpose", 5.0f);
        setParameter(*processor, "arp.order", 2.0f);
        setParameter(*processor, "snd.flt.cutoff", 3000.0f);
        setParameter(*processor, "seq.lock", 1.0f);
        processor->publishPatternBank(bank);
        processor->sharedShapes[0].shape = 4;
        processor->isotopeCode = 1234;
        processor->presetsBringIsotope = true;
        processor->presetManager->loadPreset(0);
    });
    const auto real = [&](const char* id) {
        auto* p = processor->parameters.getParameter(id);
        return p->convertFrom0to1(p->getValue());
    };
    EXPECT_FLOAT_EQ(real("seq.transpose"), 5.0f);
    EXPECT_FLOAT_EQ(real("arp.order"), 2.0f);
    EXPECT_FLOAT_EQ(real("seq.lock"), 1.0f);
    auto* cutoff = processor->parameters.getParameter("snd.flt.cutoff");
    EXPECT_FLOAT_EQ(cutoff->getValue(), cutoff->getDefaultValue());
    EXPECT_EQ(processor->patternBank.liveBank()->patterns[2].length, 5);
    EXPECT_EQ(processor->sharedShapes[0].shape, 4);
    EXPECT_EQ(processor->isotopeCode.load(), 1234u);

    // Unlocked, the same load brings the preset's bank and shapes.
    onMessageThread([&] {
        setParameter(*processor, "seq.lock", 0.0f);
        processor->presetManager->loadPreset(0);
    });
    EXPECT_EQ(processor->patternBank.liveBank()->patterns[2].length,
              defaultPatternBank().patterns[2].length);
    EXPECT_EQ(processor->sharedShapes[0].shape, 0);
}

TEST_F(PresetHooks, ANewSoundWaitsForTheBarOnlyWhenAskedAndPlaying)
{
    struct Case
    {
        float soundChange; // 0 "At Bar", 1 "Immediately"
        bool running, pending;
    };
    for (const auto c : {Case{0.0f, true, true}, Case{0.0f, false, false}, Case{1.0f, true, false},
                         Case{1.0f, false, false}})
    {
        onMessageThread([&] {
            setParameter(*processor, "main.soundChange", c.soundChange);
            processor->soundChangePending = false;
            processor->sequencerRunning = c.running;
            processor->presetManager->loadPreset(0);
        });
        EXPECT_EQ(processor->soundChangePending.load(), c.pending)
            << c.soundChange << (c.running ? " running" : " stopped");
    }
}

TEST_F(PresetHooks, TheHostsProgramListIsThePresetList)
{
    const auto& presets = processor->presetManager->getPresets();
    EXPECT_EQ(processor->getNumPrograms(), static_cast<int>(presets.size()));
    for (int i = 0; i < processor->getNumPrograms(); ++i)
        EXPECT_EQ(processor->getProgramName(i), presets[static_cast<size_t>(i)].name);

    onMessageThread([&] {
        setParameter(*processor, "snd.flt.cutoff", 3000.0f);
        processor->presetManager->restoreState(
            *juce::parseXML(R"(<VOSKAR_PRESET index="-1" preset="Gone"/>)"));
    });
    EXPECT_EQ(processor->getCurrentProgram(), 0) << "no current preset reads as the first";

    onMessageThread([&] {
        setParameter(*processor, "snd.flt.cutoff", 3000.0f);
        processor->setCurrentProgram(0);
    });
    auto* cutoff = processor->parameters.getParameter("snd.flt.cutoff");
    EXPECT_FLOAT_EQ(cutoff->getValue(), cutoff->getDefaultValue());
    EXPECT_EQ(processor->presetManager->getCurrentName(), "Init");
    EXPECT_EQ(processor->getCurrentProgram(), 0);
}

// A host may change the program on a thread of its own, while the plug-in's message thread
// serves its timer and edits the undo history there (MUTATE, knob turns): the load starts its
// undo step on the message thread, never beside it.
TEST_F(PresetHooks, AProgramChangeOnAHostThreadStartsItsUndoStepOnTheMessageThread)
{
    onMessageThread([&] {
        processor->parameters.copyState(); // the tree records what it still holds now
        processor->undoManager.clearUndoHistory();
        processor->undoManager.beginNewTransaction("Before");
    });
    juce::WaitableEvent busy, goOn;
    juce::MessageManager::callAsync([&] {
        busy.signal();
        goOn.wait();
    });
    busy.wait();
    processor->setCurrentProgram(5); // this thread is the host's
    EXPECT_EQ(processor->undoManager.getCurrentTransactionName(), "Before");
    goOn.signal();
    const auto steps = onMessageThread([&] {
        processor->parameters.copyState();
        return processor->undoManager.getUndoDescriptions();
    });
    EXPECT_EQ(steps, juce::StringArray("Load Preset"));
    EXPECT_EQ(processor->getCurrentProgram(), 5);
}

// Under the thread sanitizer this shows any race between a host's program changes and the
// MUTATE edits the timer commits.
TEST_F(PresetHooks, ProgramChangesOnAHostThreadWhileTheTimerMutatesAreSafe)
{
    std::atomic<bool> stop{false};
    std::thread ticks([&] {
        while (!stop.load())
        {
            ++processor->mutateTriggerCount;
            onMessageThread([&] { processor->timerCallback(); });
        }
    });
    std::thread host([&] {
        for (int k = 0; k < 40; ++k)
            processor->setCurrentProgram(k % 7);
    });
    host.join();
    stop = true;
    ticks.join();
    EXPECT_EQ(processor->getCurrentProgram(), 39 % 7);
    EXPECT_TRUE(onMessageThread([&] {
                    return processor->undoManager.getUndoDescriptions();
                }).contains("MUTATE"));
}

// The first thing a user sees is the preset name: a new instance sounds exactly as that
// preset loaded by hand, and has nothing to undo.
TEST_F(PresetHooks, AFreshInstanceIsInThePresetItNames)
{
    EXPECT_EQ(processor->presetManager->getCurrentName(), "Init");
    EXPECT_FALSE(processor->presetManager->isDirty());
    EXPECT_FALSE(onMessageThread([&] { return processor->undoManager.canUndo(); }));

    auto loaded = makeProcessor();
    onMessageThread([&] {
        loaded->presetManager->loadPreset(5);
        loaded->presetManager->loadPreset(0);
    });
    std::vector<float> renders[2];
    for (auto* p : {processor.get(), loaded.get()})
    {
        p->setIsotopeCode(0x5eed);
        prepare(*p, 48000.0, 256);
        juce::AudioBuffer<float> buffer(2, 256);
        auto& render = renders[p == loaded.get() ? 1 : 0];
        for (int b = 0; b < 40; ++b)
        {
            juce::MidiBuffer midi;
            if (b == 0)
                midi.addEvent(juce::MidiMessage::noteOn(1, 45, static_cast<juce::uint8>(100)), 0);
            p->processBlock(buffer, midi);
            render.insert(render.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + 256);
        }
    }
    ASSERT_GT(*std::max_element(renders[0].begin(), renders[0].end()), 0.01f);
    for (size_t i = 0; i < renders[0].size(); ++i)
        ASSERT_NEAR(renders[0][i], renders[1][i], 1.0e-6f) << "sample " << i;
    destroyOnMessageThread(loaded);
}

} // namespace
} // namespace voskar::test
